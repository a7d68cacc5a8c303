#pragma once

class QLineEdit;

// Gives `edit` the button that empties it, named for a screen reader ("Очистить"), which Qt's
// own button is not.
void addClearButton(QLineEdit* edit);
