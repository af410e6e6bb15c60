// SPDX-License-Identifier: MIT

#pragma once

// Qt 6.4's painters never scale below a device pixel ratio of 1. On a screen whose
// ratio is below 1 (QT_SCALE_FACTOR=0.5, say) every widget of a window paints at its
// full size from its unscaled position, while only the place it takes at the ratio
// is shown: nearly every control stays blank.

class QWidget;

// While window's device pixel ratio is below 1, the window and its children paint
// through one painter scaled to the ratio, as a graphics view paints the widgets it
// embeds: every control appears at its place and size at the ratio, its text laid
// out at the smaller size. The window's screen is followed. At a ratio of 1 or above
// Qt paints the window as it would without this. The window owns what this sets up.
void PaintBelowRatio1(QWidget& window);
