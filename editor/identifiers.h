// The fixed identifiers of velpe's commands (menu items and toolbar buttons)
// and of the controls of its main window. A control event names the control
// by its identifier; the widgets carry theirs in the "controlId" and
// "commandId" properties.
#pragma once

namespace velpe {

enum Command : int {
    CommandNew = 0,
    CommandOpen = 1,
    CommandSave = 2,
    CommandSaveAs = 3,
    CommandExit = 4,
    CommandAbout = 5,
    CommandUndo = 6,
    CommandRedo = 7,
    // The recent files in the File menu: CommandRecentFirst + their index.
    CommandRecentFirst = 100,
};

enum Control : int {
    ControlTabs = 0,
    ControlImageGroup = 1,
    ControlImageBox = 2,
    ControlLoad = 3,
    ControlMaterialGroup = 4,
    ControlBlendLabel = 5,
    ControlBlendMode0 = 6,
    ControlBlendMode1 = 7,
    ControlZoomLabel = 8,
    ControlZoom = 9,
    ControlColorLabel = 10,
    ControlGreenLabel = 11,
    ControlGreen = 12,
    ControlRedLabel = 13,
    ControlRed = 14,
    ControlBlue = 15,
    ControlBlueLabel = 16,
    ControlAngleLabel = 17,
    ControlAngle = 18,
    ControlAngleRangeLabel = 19,
    ControlAngleRange = 20,
    ControlSpeedLabel = 21,
    ControlSpeed = 22,
    ControlEmitTimeLabel = 23,
    ControlEmitTime = 24,
    ControlLifeLabel = 25,
    ControlLife = 26,
    ControlGravityLabel = 27,
    ControlGravity = 28,
    ControlMotionGroup = 29,
    ControlTimingGroup = 30,
    ControlPreview = 31,
};

inline constexpr const char* ControlIdProperty = "controlId";
inline constexpr const char* CommandIdProperty = "commandId";

}  // namespace velpe
