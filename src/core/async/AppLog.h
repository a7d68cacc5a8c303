#pragma once

#include <QLoggingCategory>

// The one logging category of the application: every failure a user might need to report.
Q_DECLARE_LOGGING_CATEGORY(appLog)
