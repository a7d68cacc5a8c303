#pragma once

#include <QString>
#include <functional>

class QWidget;

// A short notice at the bottom of `context`'s window, gone after four seconds or when the user
// leaves the section.
void showNotice(QWidget* context, const QString& text);
// The same with one action ("Отменить"), for eight seconds; it goes with `context`, whose
// action it is.
void showNoticeWithAction(QWidget* context, const QString& text, const QString& actionLabel,
                          std::function<void()> action);

// `prefix` followed by the failure's text, in a short notice; the failure is logged too.
void showFailureNotice(QWidget* context, const QString& prefix, const QString& failure);

// "<label>: <full path>" with the action "Показать", which shows the file in the system's file
// manager. It stays for twelve seconds, or until the user presses the action or dismisses it.
void showSavedFileNotice(QWidget* context, const QString& label, const QString& file);
// `text` with the action "Показать" for `file`, as long as showSavedFileNotice's.
void showFileNotice(QWidget* context, const QString& text, const QString& file);
