/*
 * Writes a print meant for a PDF file through a winfs::FileBeside. A QPdfWriter, set from the
 * printer's version, title, creator, resolution and page layout, paints into the new file's
 * descriptor. Finish and Install then put the file at the printer's output name.
 */
#include "report/print/pdf_file.h"

#include <cerrno>
#include <filesystem>

#include <QFile>
#include <QPdfWriter>
#include <QPrinter>

#include "winfs/error_descriptions.h"
#include "winfs/file_errors.h"
#include "winfs/new_files.h"

namespace report {

bool PrintsToPdfFile(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

bool WritePdfFile(const QPrinter& printer, const std::function<bool(QPagedPaintDevice&, int)>& paint,
                  std::string* failure) {
    const std::filesystem::path target = printer.outputFileName().toStdString();
    // Fills failure only for a known errno; failed(0) returns false and leaves failure as it was.
    const auto failed = [&](int err) {
        if (failure && err != 0) *failure = vb::Describe(winfs::detail::NumberForFileErrno(err, target));
        return false;
    };
    winfs::FileBeside made(target);
    if (made.error()) return failed(made.error());
    {
        QFile device;
        // DontCloseHandle leaves the descriptor to made, which still needs it for Finish and
        // Install.
        if (!device.open(made.fd(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) return failed(0);
        QPdfWriter writer(&device);
        writer.setPdfVersion(printer.pdfVersion());
        writer.setTitle(printer.docName());
        writer.setCreator(printer.creator());
        writer.setResolution(printer.resolution());
        writer.setPageLayout(printer.pageLayout());
        if (!paint(writer, printer.resolution()) || !device.flush() || device.error() != QFileDevice::NoError)
            return failed(device.error() != QFileDevice::NoError ? errno : 0);
    }
    if (const int err = made.Finish(winfs::ModeToKeep(target))) return failed(err);
    if (const int err = made.Install()) return failed(err);
    return true;
}

} // namespace report
