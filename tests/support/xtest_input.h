// Real input for the input tests: XTest moves the pointer and presses keys and
// buttons on the test X server, as a user would. Every call waits until the
// server has delivered the resulting events, so the engine's next query sees
// them. Keys are named by their X key symbol ("a", "Left", "KP_5", "F1").
// Uses its own connection.
#pragma once

namespace velmor::test {

// Whether the server offers XTest.
bool HasXTest();

// Moves the pointer to (x, y) relative to the top-left corner of `window`
// (any window on the server; the point may lie outside it).
void MovePointer(unsigned long window, int x, int y);

void PressKey(const char* keysymName);
void ReleaseKey(const char* keysymName);

// X button numbers: 1 left, 2 middle, 3 right.
void PressButton(unsigned int button);
void ReleaseButton(unsigned int button);
// Press and release back to back, with no frame in between.
void ClickButton(unsigned int button);

// Releases every key and button this helper left pressed (test clean-up).
void ReleaseAll();

// The cursor the server shows at the pointer has at least one visible pixel.
bool CursorVisible();

}  // namespace velmor::test
