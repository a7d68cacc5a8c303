#pragma once

#include "models/DiagnosticInfo.h"
#include "widgets/AppPage.h"

// "Диагностика": the database file, its size and state, and how many rows each table holds.
class DiagnosticsPage final : public AppPage
{
    Q_OBJECT

public:
    explicit DiagnosticsPage(QWidget* parent = nullptr);
    ~DiagnosticsPage() override;

    void _reload() override;
    // The file size as the page writes it: KB with one decimal and a point ("1.0 KB").
    static QString sizeText(qint64 bytes);

private:
    void _show(const DiagnosticInfo& info);
};
