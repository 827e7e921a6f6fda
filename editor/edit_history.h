// What the editor is editing at one moment (the panel's values and the
// texture the emitter uses), and the undo and redo of changes to it. A step
// holds the whole state before and after, so undoing and redoing give back
// exactly what was there. Steps can be grouped: a slider drag, or keys typed
// into one field one after another, are one step.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "panel_values.h"

namespace velpe {

// The particle texture: a file the user chose, or the bytes an opened .pmf
// file carried (kept in memory; `path` then names the private copy the
// preview loads, which may be gone already).
struct TextureRef {
    std::string path;
    std::shared_ptr<const std::vector<uint8_t>> opened;

    // The same texture: the same opened bytes, or the same chosen file.
    bool operator==(const TextureRef& other) const {
        if (opened || other.opened) return opened == other.opened;
        return path == other.path;
    }
};

struct EditorState {
    PanelValues panel;
    TextureRef texture;
    bool operator==(const EditorState&) const = default;
};

class EditHistory {
public:
    // Forgets every step; `current` is the state from now on.
    void Reset(const EditorState& current);

    // The state changed to `now`, as one step, or, while a group is open or
    // when `mergeKey` (non-zero) is the key of the step before, as part of
    // that step. A change to the state already there records nothing. Clears
    // what could be redone.
    void Record(const EditorState& now, int mergeKey = 0);
    // Ends merging into the last step (a save or another command came between).
    void Seal() { mergeKey_ = 0; }

    // Changes between BeginGroup and EndGroup make one step.
    void BeginGroup();
    void EndGroup();

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The state to show, or nothing when there is no step to take.
    std::optional<EditorState> Undo();
    std::optional<EditorState> Redo();

    const EditorState& Current() const { return current_; }

private:
    std::vector<EditorState> undo_;  // states before each step, oldest first
    std::vector<EditorState> redo_;  // states after each undone step, latest undone last
    EditorState current_;
    int mergeKey_ = 0;
    bool groupOpen_ = false;
    bool groupRecorded_ = false;
};

}  // namespace velpe
