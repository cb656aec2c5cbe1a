// Times a note that is one word without blanks against a note of ordinary
// words of the same length, each checked before the options and laid out on
// pages as a print job does, the two taking turns at going first.
//
// Usage: bench_long_word [characters=20000] [repeats=3]
// Prints the best time of each, and last "ratio=X.XX" (one word / words).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QGuiApplication>

#include "report/composer/composer.h"
#include "report/composer/document_check.h"
#include "report/model/report_codes.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace report;

// A note across the page after the table's footer, as the new layouts print it.
Layout NoteLayout() {
    Layout layout;
    layout.header.push_back({ItemKind::Variable, "numero", "Numero ", 10, 10, 80, 10, false, ValueFormat::Auto});
    layout.table.top = 40;
    layout.table.bottom = 280;
    layout.table.columns.push_back({"codice", "Codice", 40, Align::Left, ValueFormat::Auto});
    layout.table.footer.push_back({ItemKind::Variable, "note", "", 0, 2, 190, 9, false, ValueFormat::Auto});
    return layout;
}

// Checks and lays out one document with the note; the pages made.
std::size_t Print(const std::string& note) {
    DefinitionList variables;
    variables.Set("numero", "1", kFieldTypeNumeric);
    variables.Set("note", note, kFieldTypeText);
    DefinitionList fields;
    fields.Set("codice", "A-1", kFieldTypeText);
    DocumentCheck check(NoteLayout());
    check.Line(variables, fields);
    check.Finish(variables, fields);
    Composer composer(NoteLayout());
    composer.OutputPageObjects(variables);
    while (!composer.OutputLine(fields)) composer.OutputPageObjects(variables);
    while (!composer.FinishLines(variables, fields)) {
    }
    return composer.Pages().size();
}

double Seconds(const std::string& note, std::size_t& pages) {
    const auto start = Clock::now();
    pages = Print(note);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string Words(std::size_t length) {
    static const char* const words[] = {"consegna", "entro", "la", "settimana", "presso", "il", "magazzino",
                                        "di", "via", "Roma", "salvo", "accordi", "diversi"};
    std::string text;
    for (std::size_t i = 0; text.size() < length; ++i) {
        if (!text.empty()) text += ' ';
        text += words[i % (sizeof words / sizeof *words)];
    }
    text.resize(length);
    return text;
}

std::string OneWord(std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += "ABCDEF0123456789"[i % 16];
    return text;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::size_t length = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 20000;
    const int repeats = argc > 2 ? std::atoi(argv[2]) : 3;
    const std::string word = OneWord(length);
    const std::string words = Words(length);
    double bestWord = 1e300, bestWords = 1e300;
    std::size_t wordPages = 0, wordsPages = 0;
    for (int r = 0; r < repeats; ++r) {
        if (r % 2 == 0) {
            bestWord = std::min(bestWord, Seconds(word, wordPages));
            bestWords = std::min(bestWords, Seconds(words, wordsPages));
        } else {
            bestWords = std::min(bestWords, Seconds(words, wordsPages));
            bestWord = std::min(bestWord, Seconds(word, wordPages));
        }
    }
    std::printf("characters=%zu\n", length);
    std::printf("one word: %.3f s, %zu pages\n", bestWord, wordPages);
    std::printf("ordinary words: %.3f s, %zu pages\n", bestWords, wordsPages);
    std::printf("ratio=%.2f\n", bestWord / bestWords);
    return 0;
}
