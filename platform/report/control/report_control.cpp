// Definitions and design of the report control.
#include "report/control/report_control.h"

#include <cstdio>
#include <functional>

#include <QStandardPaths>

#include "report/composer/business_layout.h"
#include "report/control/screens.h"
#include "report/model/layout_file.h"
#include "report/model/whole_file.h"
#include "report/print/print_job.h"
#include "ui/message_box.h"
#include "winfs/paths.h"

namespace report {

ReportControl::ReportControl() = default;
// Defined here, where print_job.h is included, because deleting the object through
// std::unique_ptr<PrintJob> needs PrintJob to be a complete type.
ReportControl::~ReportControl() = default;

void ReportControl::ClearFirstDefinitionList() {
    variables_.Clear();
}

void ReportControl::ClearSecondDefinitionList() {
    fields_.Clear();
}

// Always returns kResultOk, whatever the name or type given.
std::int32_t ReportControl::AddHeaderVariable(const std::string& name, std::string& contents, std::int32_t type,
                                              ColumnType column, const FieldValue& value, std::int32_t size) {
    variables_.Set(name, contents, type, column, value, size);
    return kResultOk;
}

std::int32_t ReportControl::AddLineField(const std::string& name, std::string& contents, std::int32_t type,
                                         ColumnType column, const FieldValue& value, std::int32_t size) {
    fields_.Set(name, contents, type, column, value, size);
    return kResultOk;
}

std::int16_t ReportControl::ChooseLayoutFile(QWidget* window, std::int32_t projectKind, std::string& layoutFile) {
    // Only the list project kind is handled; any other is refused before anything is shown.
    if (projectKind != kProjectList) return static_cast<std::int16_t>(kResultBadArgument);
    if (previewLayout_) return static_cast<std::int16_t>(kResultOk);   // the layout is the one on screen
    // Both paths are resolved before the dialog, so the comparison after it is made between host
    // paths and not between the caller's spelling and the dialog's.
    const std::filesystem::path offered = winfs::Resolve(layoutFile);
    std::filesystem::path chosen = offered;
    if (!CurrentScreens().ChooseLayoutFile(window, chosen)) return static_cast<std::int16_t>(kResultCancelled);
    // The caller's own spelling stays when the operator keeps the file; a
    // new choice comes back as the drive path the operator knows.
    if (chosen != offered) layoutFile = winfs::WindowsForm(chosen.string());
    return static_cast<std::int16_t>(kResultOk);
}

std::int32_t ReportControl::OpenLayoutDesigner(QWidget* window, const std::string& title, std::int32_t projectKind,
                                               std::string& layoutFile) {
    // The request takes its own copies of the declared variables and fields for the designer.
    if (projectKind != kProjectList) return kResultBadArgument;
    DesignRequest request;
    request.title = title;
    request.file = winfs::Resolve(layoutFile);
    request.variables = variables_;
    request.fields = fields_;
    // Cleared first so that whatever is left after loading was found in this file only.
    layoutProblem_.clear();
    switch (LoadLayout(request.file, request.layout, &layoutProblem_)) {
    case LayoutLoad::Loaded: break;
    case LayoutLoad::Missing:
        // A missing file is no error: the designer opens on the default layout, titled from the
        // file name, and marked as new.
        request.layout = BusinessLayout(DocumentTitle(request.file), variables_, fields_);
        request.newLayout = true;
        break;
    case LayoutLoad::Unreadable:
        // A file too large to show is told as it is, never read to be kept aside.
        if (!layoutProblem_.empty() || !IsDamagedLayout(request.file)) return kResultBadLayout;
        [[fallthrough]];
    case LayoutLoad::Invalid:
        // StartAgain returns false with an empty problem when the operator declines, which counts
        // as a cancel. With a problem set, the damaged file could not be copied aside.
        if (!StartAgain(window, title, request)) return layoutProblem_.empty() ? kResultCancelled : kResultBadLayout;
        break;
    case LayoutLoad::Newer: return kResultNewerLayout;
    }
    // While the caller's preview runs, previewLayout_ holds the edited layout, so BeginPrintJob
    // uses it instead of the file, and ChooseLayoutFile and the print options pass without asking.
    if (designPreview_)
        request.preview = [this](const Layout& layout) {
            previewLayout_ = layout;
            designPreview_();
            previewLayout_.reset();
        };
    request.showPages = [](QWidget* parent, const std::string& pageTitle, const std::vector<Page>& pages) {
        CurrentScreens().ShowPreview(parent, pageTitle, pages);
    };
    // The result is kResultOk whether or not the operator saved anything.
    CurrentScreens().DesignLayout(window, request);
    return kResultOk;
}

bool ReportControl::StartAgain(QWidget* window, const std::string& title, DesignRequest& request) {
    // The damaged file stays beside the new one, for whoever can mend it.
    // An earlier damaged copy is kept too: .danneggiato, .danneggiato.2, ...
    std::filesystem::path kept = request.file;
    // The suffix is appended to the full name, extension included, as in Fattura.LST.danneggiato.
    // When it and .danneggiato.2 both exist, the loop settles on .danneggiato.3.
    kept += ".danneggiato";
    std::error_code ec;
    for (int n = 2;; ++n) {
        // symlink_status rather than status, so that a link whose target is gone still counts as
        // taken and is not written over.
        const std::filesystem::file_type type = std::filesystem::symlink_status(kept, ec).type();
        if (ec || type == std::filesystem::file_type::not_found) break;   // a fault is told by the write
        kept = request.file;
        kept += ".danneggiato." + std::to_string(n);
    }
    // What the file holds that cannot be taken, when the reading named it.
    const std::string& problems = layoutProblem_;
    const std::string question = "Il modulo " + winfs::WindowsForm(request.file.string()) + " non è valido." +
                                 (problems.empty() ? " " : "\r\n" + problems + "\r\n") +
                                 "Ripartire dal modulo predefinito? Il modulo attuale sarà conservato in " +
                                 winfs::WindowsForm(kept.string()) + ".";
    if (ui::ShowMessage(window, question, ui::Buttons::YesNo, ui::Icon::Question, title) != ui::kYes) {
        layoutProblem_.clear();
        return false;
    }
    std::string error;
    const std::string bytes = FileBytes(request.file, error);
    // Only a copy is written here; the damaged file stays in place until the designer saves over
    // it.
    if (!error.empty() || !WriteWhole(kept, bytes, error)) {
        layoutProblem_ = "Impossibile conservare il modulo danneggiato in " + winfs::WindowsForm(kept.string()) +
                         ": " + error;
        return false;
    }
    layoutProblem_.clear();
    request.layout = BusinessLayout(DocumentTitle(request.file), variables_, fields_);
    request.newLayout = true;
    return true;
}

// replace_extension swaps only the last extension, and a name without one simply gains .pdf.
std::filesystem::path ReportControl::PdfFileFor(const std::string& layoutFile) {
    std::filesystem::path pdf = winfs::Resolve(layoutFile);
    pdf.replace_extension(".pdf");
    return pdf;
}

std::filesystem::path ReportControl::PreviewFileFor(const std::string& layoutFile) {
    const std::filesystem::path layout = winfs::Resolve(layoutFile);
    // One preview per layout file, apart from any other program's.
    char hash[17];
    // The hash of the resolved full path tells apart layouts with the same name in different
    // folders. std::hash is only required to give the same value within one run of the program, so
    // a preview is found again only by the run that wrote it.
    std::snprintf(hash, sizeof hash, "%016zx", std::hash<std::string>{}(layout.string()));
    const std::filesystem::path temp = QStandardPaths::writableLocation(QStandardPaths::TempLocation).toStdString();
    return temp / ("vantorima-anteprima-" + layout.stem().string() + "-" + hash + ".pvw");
}

} // namespace report
