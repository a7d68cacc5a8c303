#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;

// Lays out a form control under its caption inside `field`; the caption is the control's
// accessible name and buddy. Gives the layout for what goes below (a message).
QVBoxLayout* captionControl(QWidget* field, const QString& caption, QWidget* control);
