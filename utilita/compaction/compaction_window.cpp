/*
 * The Qt side of the compaction. It builds the controls and wires the two buttons. It also acts as
 * the CompactionView through which RunCompaction shows status, cursor, progress marks and
 * messages, and yields to the event loop.
 */
#include "compaction/compaction_window.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include "context/app_context.h"
#include "ui/message_box.h"
#include "widgets/controls.h"

namespace utilita::compaction {

CompactionWindow::CompactionWindow(const AppContext& context, dao::DBEngine& engine, QWidget* parent)
    : ChildDialog(parent), context_(context), engine_(engine) {
    BuildControls();
    connect(compactButton, &QPushButton::clicked, this, [this] { OnCompactClicked(); });
    connect(exitButton, &QPushButton::clicked, this, [this] { close(); });
}

void CompactionWindow::OnCompactClicked() {
    // A click during one of the run's yields must not start a second run.
    if (Running()) return;
    RunningGuard running(*this);
    RunCompaction(context_.archiveFolder, engine_, *this);
}

void CompactionWindow::SetStatus(const std::string& text) {
    statusLabel->setText(LabelText(QString::fromStdString(text)));
}

void CompactionWindow::SetHourglass(bool on) {
    if (on) setCursor(Qt::WaitCursor);
    else unsetCursor();
}

// index is not checked, so callers must pass 0 to 2 for the three marks in progressMarks.
void CompactionWindow::SetMark(int index, bool ticked) { progressMarks[index]->setChecked(ticked); }

// Clicks queued during a run are delivered here too, which is why OnCompactClicked checks
// Running() before starting.
void CompactionWindow::Yield() { QCoreApplication::processEvents(); }

void CompactionWindow::ShowMessage(const std::string& text, MessageKind kind, const std::string& title) {
    // Any kind other than Information gets the critical icon.
    ui::ShowMessage(this, text, ui::Buttons::Ok,
                    kind == MessageKind::Information ? ui::Icon::Information : ui::Icon::Critical, title);
}

} // namespace utilita::compaction
