/*
 * Holds the layout being edited, its selection, a clipboard and a QUndoStack of LayoutStep
 * commands, each keeping the whole layout and selection from before and after. Apply and Replace
 * never write layout_ themselves: pushing a step makes QUndoStack call its redo, which reaches
 * Restore and Show, so undo, redo and new edits all change the layout by the same path. A drag
 * calls ShowGesture repeatedly to show its states outside the history, then EndGesture records
 * them as one step from where it began, or CancelGesture puts the start back. Show bumps
 * layoutRound_ on every change and selectionRound_ only when the selection differs, then emits
 * Changed.
 */
#include "report/designer/layout_document.h"

#include <utility>

#include <QUndoCommand>

namespace report {

// One undo step: the layout and selection before and after it.
class LayoutStep : public QUndoCommand {
public:
    LayoutStep(LayoutDocument& document, const QString& text, Layout before, Selection selectedBefore, Layout after,
               Selection selection, int mergeKey)
        : QUndoCommand(text),
          document_(document),
          before_(std::move(before)),
          selectedBefore_(std::move(selectedBefore)),
          after_(std::move(after)),
          selectedAfter_(std::move(selection)),
          mergeKey_(mergeKey) {}

    void redo() override { document_.Restore(after_, selectedAfter_); }
    void undo() override { document_.Restore(before_, selectedBefore_); }
    // QUndoStack only tries to merge steps with equal ids, and -1 turns merging off; every keyed
    // step shares id 1, so mergeWith compares the actual keys.
    int id() const override { return mergeKey_ == 0 ? -1 : 1; }
    // The merged step keeps the first step's before_ and takes the newer step's after_, so one
    // undo goes back past the whole run.
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const LayoutStep*>(other);
        if (next->mergeKey_ != mergeKey_) return false;
        after_ = next->after_;
        selectedAfter_ = next->selectedAfter_;
        // A run of edits that ends where it began is no step.
        setObsolete(after_ == before_ && selectedAfter_ == selectedBefore_);
        return true;
    }

private:
    LayoutDocument& document_;
    Layout before_;
    Selection selectedBefore_;
    Layout after_;
    Selection selectedAfter_;
    int mergeKey_;
};

// Marks the empty stack as clean, so the layout as passed in is the saved state.
LayoutDocument::LayoutDocument(Layout layout, QObject* parent) : QObject(parent), layout_(std::move(layout)) {
    history_.setClean();
}

// References to objects the layout lacks are dropped first; a selection that comes out unchanged
// emits nothing.
void LayoutDocument::Select(Selection objects) {
    std::erase_if(objects, [this](ObjectRef r) { return !Exists(layout_, r); });
    if (objects == selection_) return;
    selection_ = std::move(objects);
    ++selectionRound_;
    emit Changed();
}

// The edit works on copies, so layout_ and selection_ are untouched until the step is pushed, and
// the edit may choose the new selection too.
void LayoutDocument::Apply(const QString& text, const Edit& edit, int mergeKey) {
    Layout after = layout_;
    Selection selection = selection_;
    edit(after, selection);
    Replace(text, std::move(after), std::move(selection), mergeKey);
}

// A pending gesture is recorded first, as its own step, so this step's before is the layout the
// gesture left.
void LayoutDocument::Replace(const QString& text, Layout after, Selection selection, int mergeKey) {
    EndGesture();
    if (after == layout_ && selection == selection_) return;
    // A layout past the most objects or text could not be read back once
    // saved; what the panel showed of the edit goes back with the layout.
    const auto refuse = [&](std::size_t would, const char* what, std::size_t most) {
        // Changed goes out before Refused: the designer clears its status line on Changed, so in
        // this order the refusal message stays.
        emit Changed();
        emit Refused(QStringLiteral("Il modulo avrebbe ") + QString::number(would) + QLatin1Char(' ') +
                     QString::fromUtf8(what) + QStringLiteral(", al massimo ") + QString::number(most) +
                     QStringLiteral(": non è stato cambiato."));
    };
    // Only growth past a limit is refused: a layout already over it can still shrink or stay as
    // large as it is.
    if (const std::size_t objects = ObjectCount(after); objects > kMaxObjects && objects > ObjectCount(layout_))
        return refuse(objects, "oggetti", kMaxObjects);
    if (const std::size_t characters = TextLength(after); characters > kMaxTextTotal && characters > TextLength(layout_))
        return refuse(characters, "caratteri di testo", kMaxTextTotal);
    history_.push(new LayoutStep(*this, text, layout_, selection_, std::move(after), std::move(selection), mergeKey));
}

// The first call keeps the layout and selection from before the gesture; later calls only change
// the step's caption and what is shown.
void LayoutDocument::ShowGesture(const QString& text, Layout during, Selection selection) {
    if (!gesture_) gesture_ = Gesture{text, layout_, selection_};
    gesture_->text = text;
    Show(std::move(during), std::move(selection));
}

// Pushing with key 0 gives a step that never merges, and its redo shows the state already on
// screen.
void LayoutDocument::EndGesture() {
    std::optional<Gesture> gesture = std::exchange(gesture_, std::nullopt);
    if (!gesture || (gesture->before == layout_ && gesture->selectedBefore == selection_)) return;
    history_.push(new LayoutStep(*this, gesture->text, std::move(gesture->before), std::move(gesture->selectedBefore),
                                 layout_, selection_, 0));
}

void LayoutDocument::CancelGesture() {
    std::optional<Gesture> gesture = std::exchange(gesture_, std::nullopt);
    if (gesture) Show(std::move(gesture->before), std::move(gesture->selectedBefore));
}

// An undo or redo in the middle of a drag drops the gesture, so EndGesture afterwards records
// nothing.
void LayoutDocument::Restore(const Layout& layout, const Selection& selection) {
    gesture_.reset();
    Show(layout, selection);
}

void LayoutDocument::Show(Layout layout, Selection selection) {
    layout_ = std::move(layout);
    ++layoutRound_;
    // Compared before pruning: a selection that differs only in objects about to be dropped still
    // counts as changed.
    if (selection != selection_) ++selectionRound_;
    selection_ = std::move(selection);
    std::erase_if(selection_, [this](ObjectRef r) { return !Exists(layout_, r); });
    emit Changed();
}

// Resetting the count puts the first paste of a new clip 5 away from the originals.
void LayoutDocument::CopySelection() {
    clip_ = Copy(layout_, selection_);
    pasteCount_ = 0;
}

bool LayoutDocument::PasteClip(double footerTop) {
    if (clip_.Empty()) return true;
    // Each paste of the same clip moves further: 5, 10, 15 in each direction, so the copies do not
    // cover one another.
    const double shift = 5.0 * ++pasteCount_;
    bool held = false;
    Apply(QStringLiteral("Incolla"), [&](Layout& layout, Selection& selection) {
        selection = Paste(layout, clip_, QPointF(shift, shift), footerTop, &held);
    });
    return !held;
}

} // namespace report
