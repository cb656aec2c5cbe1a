#pragma once
// The layout being designed, its selection and its undo history. Every edit
// goes through Apply or Replace and becomes one step of the undo stack (a run
// of edits of one property merges into one step); a drag is shown as it goes
// and becomes one step when it ends.
#include <functional>
#include <optional>

#include <QObject>
#include <QUndoStack>

#include "report/model/layout_edits.h"

namespace report {

class LayoutDocument : public QObject {
    Q_OBJECT

public:
    explicit LayoutDocument(Layout layout, QObject* parent = nullptr);

    const Layout& Current() const { return layout_; }
    const Selection& Selected() const { return selection_; }
    QUndoStack& History() { return history_; }
    // True when the layout differs from the one last saved (or loaded).
    bool Modified() const { return !history_.isClean(); }
    void MarkSaved() { history_.setClean(); }

    // A selection change is no edit: it is not undone.
    void Select(Selection objects);

    // Runs edit on a copy of the layout and records it as one undo step named
    // text; the edit may answer the new selection. Consecutive edits with the
    // same non-zero mergeKey form one step.
    using Edit = std::function<void(Layout&, Selection&)>;
    void Apply(const QString& text, const Edit& edit, int mergeKey = 0);
    // As Apply, with the whole layout already made. An edit that would take
    // the layout past kMaxObjects is not made, and Refused says why.
    void Replace(const QString& text, Layout after, Selection selection, int mergeKey = 0);

    // A gesture under way (a drag): each call shows the layout it has come to
    // at once, without touching the history; EndGesture records it as one step
    // named text (none when it ends where it began), CancelGesture puts back
    // what was before it. Either way the redo steps stay until a step is made.
    void ShowGesture(const QString& text, Layout during, Selection selection);
    void EndGesture();
    void CancelGesture();

    // Counts the layout's changes (a selection is none): what is made of the
    // layout alone is made again only when this moves.
    int LayoutRound() const { return layoutRound_; }

    // A key for the edits of one property of the current selection.
    int PropertyKey(int property) const { return -((selectionRound_ << 8) | (property & 0xff)); }

    // Copy and paste within the designer; pasting again moves a little
    // further, into free room (footerTop: where the sample's footer starts);
    // false where a margin held the pasted objects short.
    void CopySelection();
    bool PasteClip(double footerTop = -1);
    bool CanPaste() const { return !clip_.Empty(); }

signals:
    void Changed();             // the layout or the selection changed
    void Refused(const QString& why);   // an edit was not made

private:
    friend class LayoutStep;
    // An undo or redo: a gesture under way is dropped with what it showed.
    void Restore(const Layout& layout, const Selection& selection);
    void Show(Layout layout, Selection selection);

    struct Gesture {
        QString text;
        Layout before;
        Selection selectedBefore;
    };

    Layout layout_;
    Selection selection_;
    QUndoStack history_;
    std::optional<Gesture> gesture_;
    Clip clip_;
    int pasteCount_ = 0;
    int selectionRound_ = 1;
    int layoutRound_ = 1;
};

} // namespace report
