#pragma once

#include "models/TaxSettings.h"
#include "tax/UsnDeclaration.h"
#include "widgets/AppPage.h"

class QLabel;

// "Декларация УСН за <год>": every figure the user types into the year's declaration, section by
// section, with its line code and a button that copies the value as the form wants it; the fixed
// part and the 1 % under the contributions; "Сохранить PDF".
class UsnDeclarationPage final : public AppPage
{
    Q_OBJECT

public:
    explicit UsnDeclarationPage(int year, QWidget* parent = nullptr);
    ~UsnDeclarationPage() override;

    void _reload() override;
    void _savePdf();
    void _savePdfTo(const QString& path);

protected:
    QList<QWidget*> _stayingChildren() const override;

private:
    void _show(const UsnDeclaration& declaration, const TaxSettings& settings);
    QWidget* _section(const QString& section, const QList<UsnDeclarationLine>& lines);
    QWidget* _line(const UsnDeclarationLine& line, QWidget* parent);

    int m_year;
    QLabel* m_caveat;
};
