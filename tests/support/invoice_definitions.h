/*
 * DeclareInvoice empties both lists before filling them, so a test can call it on lists that
 * already hold entries and end up with only these invoice declarations, each carrying a sample
 * value, a field type code and a column type.
 */
#pragma once
// The variables and line fields of an invoice as the print tables declare
// them, with a value each.
#include "report/model/definitions.h"
#include "report/model/report_codes.h"

namespace report_testing {

inline void DeclareInvoice(report::DefinitionList& variables, report::DefinitionList& fields) {
    using report::ColumnType;
    variables.Clear();
    fields.Clear();
    variables.Set("id fattura", "7", report::kFieldTypeNumeric, ColumnType::Integer);
    variables.Set("fattura_n", "118", report::kFieldTypeNumeric, ColumnType::Integer);
    // The date is given as the plain text 45366, declared as a date field and a Date column; no
    // formatted date is supplied.
    variables.Set("data_fattura", "45366", report::kFieldTypeDate, ColumnType::Date);
    for (const char* name : {"nominativo", "indirizzo", "cap", "citta", "pr", "piva", "codfis", "tipopag", "banca",
                             "iban", "camponote"})
        variables.Set(name, "Ferramenta Bianchi", report::kFieldTypeText, ColumnType::Text);
    // The totals pair the text field type with a Currency column, and 7600 has no decimal
    // separator, unlike the line amounts below.
    for (const char* name : {"timponibile", "timposta", "tfattura"})
        variables.Set(name, "7600", report::kFieldTypeText, ColumnType::Currency);
    fields.Set("id voce", "1", report::kFieldTypeNumeric, ColumnType::Integer);
    fields.Set("codice", "FE-1020", report::kFieldTypeText, ColumnType::Text);
    fields.Set("articolo", "Viti autofilettanti", report::kFieldTypeText, ColumnType::Text);
    fields.Set("unità", "pz", report::kFieldTypeText, ColumnType::Text);
    fields.Set("qtà", "12", report::kFieldTypeNumeric, ColumnType::Number);
    // Line amounts use a comma as decimal separator and agree with each other: 12 pieces at 0,35
    // give the importo 4,20.
    fields.Set("prezzo", "0,35", report::kFieldTypeText, ColumnType::Currency);
    fields.Set("sconto", "0", report::kFieldTypeNumeric, ColumnType::Number);
    fields.Set("iva", "22", report::kFieldTypeText, ColumnType::Text);
    fields.Set("importo", "4,20", report::kFieldTypeText, ColumnType::Currency);
}

} // namespace report_testing
