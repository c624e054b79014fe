#pragma once

class QFrame;

// Makes a frame one of the right-hand panes Picture1(nummer): hidden until shown, white, with
// the style's panel border.
void PaneRahmenEinrichten(QFrame* rahmen, int nummer);
