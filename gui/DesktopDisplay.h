// Whether the program has a desktop to show its windows on.
#pragma once

// True when the display the environment names (X11 or Wayland) answers.
// Asked before the toolkit starts, which without one ends the program.
bool DisplayAnswers();
