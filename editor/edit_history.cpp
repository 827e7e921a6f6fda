/*
 * Keeps undo and redo as stacks of whole editor states around one current state. Record pushes the
 * state being left unless the change merges into the last step, and Undo and Redo move the current
 * state onto one stack while taking the top of the other. Every Undo or Redo ends merging, so the
 * next change always starts a new step.
 */
#include "edit_history.h"

#include <utility>

namespace velpe {
namespace {

// A history longer than this drops its oldest steps.
constexpr std::size_t MaxSteps = 500;

}  // namespace

void EditHistory::Reset(const EditorState& current) {
    undo_.clear();
    redo_.clear();
    current_ = current;
    mergeKey_ = 0;
    groupRecorded_ = false;
}

void EditHistory::Record(const EditorState& now, int mergeKey) {
    if (now == current_) return;
    // Inside a group, only the first change pushes. Outside a group, a change merges when its
    // non-zero key matches the previous one: two Zoom edits in a row leave one undo entry. Key 0
    // never merges.
    const bool merge = groupOpen_ ? groupRecorded_ : (mergeKey != 0 && mergeKey == mergeKey_ && !undo_.empty());
    if (!merge) {
        undo_.push_back(current_);
        if (undo_.size() > MaxSteps) undo_.erase(undo_.begin());
    }
    if (groupOpen_) groupRecorded_ = true;
    // Zeroing the key inside a group keeps the first keyed change after the group from merging
    // into it.
    mergeKey_ = groupOpen_ ? 0 : mergeKey;
    redo_.clear();
    current_ = now;
}

void EditHistory::BeginGroup() {
    groupOpen_ = true;
    groupRecorded_ = false;
}

void EditHistory::EndGroup() {
    groupOpen_ = false;
    groupRecorded_ = false;
    mergeKey_ = 0;
}

std::optional<EditorState> EditHistory::Undo() {
    if (undo_.empty()) return std::nullopt;
    redo_.push_back(std::exchange(current_, std::move(undo_.back())));
    undo_.pop_back();
    mergeKey_ = 0;
    groupRecorded_ = false;
    return current_;
}

std::optional<EditorState> EditHistory::Redo() {
    if (redo_.empty()) return std::nullopt;
    undo_.push_back(std::exchange(current_, std::move(redo_.back())));
    redo_.pop_back();
    mergeKey_ = 0;
    groupRecorded_ = false;
    return current_;
}

}  // namespace velpe
