#include "UsnDeclarationPage.h"

#include "async/JoinFutures.h"
#include "data/AppDatabase.h"
#include "documents/UsnDeclarationPdf.h"
#include "theme/Icons.h"
#include "widgets/Buttons.h"
#include "widgets/Card.h"
#include "widgets/EmptyState.h"
#include "widgets/FileDialog.h"
#include "widgets/Notices.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QString sectionName(const QString& section)
{
    if (section.startsWith(QLatin1String("1.")))
        return QStringLiteral("Раздел %1. Сумма налога к уплате (уменьшению)").arg(section);
    return QStringLiteral("Раздел %1. Расчёт налога").arg(section);
}
} // namespace

UsnDeclarationPage::UsnDeclarationPage(int year, QWidget* parent)
    : AppPage(QStringLiteral("Декларация УСН за %1").arg(year), parent), m_year(year)
{
    setObjectName(QStringLiteral("usnDeclarationPage"));
    QPushButton* save = Buttons::outlined(QStringLiteral("Сохранить PDF"), Icons::pictureAsPdf);
    save->setObjectName(QStringLiteral("saveDeclarationPdfButton"));
    connect(save, &QPushButton::clicked, this, &UsnDeclarationPage::_savePdf);
    setAction(save);
    m_caveat = new QLabel(QStringLiteral("Показатели для заполнения декларации; проверьте их перед отправкой"));
    m_caveat->setObjectName(QStringLiteral("declarationCaveat"));
    m_caveat->setProperty("textRole", QStringLiteral("muted"));
    m_caveat->setWordWrap(true);
    _showLoading();
    _reload();
}

UsnDeclarationPage::~UsnDeclarationPage() = default;

QList<QWidget*> UsnDeclarationPage::_stayingChildren() const
{
    return {m_caveat};
}

void UsnDeclarationPage::_reload()
{
    AppDatabase& db = AppDatabase::instance();
    using Parts = std::tuple<UsnDeclaration, TaxSettings>;
    _showNewest(joinFutures(db.getUsnDeclaration(m_year), db.getTaxSettings(m_year)),
                [this](const Parts& parts) { _show(std::get<0>(parts), std::get<1>(parts)); });
}

void UsnDeclarationPage::_savePdf()
{
    FileDialog::askSave(this, QStringLiteral("Сохранить показатели декларации"),
                        QStringLiteral("декларация-усн-%1.pdf").arg(m_year), QStringLiteral("PDF (*.pdf)"),
                        [this](const QString& path) { _savePdfTo(path); });
}

void UsnDeclarationPage::_savePdfTo(const QString& path)
{
    deliver(
        this, AppDatabase::instance().saveUsnDeclarationPdf(m_year, path),
        [this, path] { showSavedFileNotice(this, QStringLiteral("Показатели декларации сохранены"), path); },
        [this](const QString& failure) {
            showFailureNotice(this, QStringLiteral("Не удалось сохранить PDF: "), failure);
        });
}

void UsnDeclarationPage::_show(const UsnDeclaration& declaration, const TaxSettings& settings)
{
    QList<QWidget*> children{m_caveat};
    const QList<UsnDeclarationLine> lines = declaration.lines(settings.oktmo);
    if (lines.isEmpty()) {
        children << new EmptyState(Icons::article, QStringLiteral("Декларацию УСН подают только на УСН"),
                                   QStringLiteral("Выберите УСН 6% или 15% в настройках налога."));
    }
    if (!lines.isEmpty() && settings.oktmo.isEmpty()) {
        auto* oktmo = new QLabel(QStringLiteral("Код ОКТМО не указан: введите его в настройках налога"));
        oktmo->setObjectName(QStringLiteral("oktmoMissing"));
        oktmo->setProperty("textRole", QStringLiteral("muted"));
        children << oktmo;
    }
    QList<UsnDeclarationLine> section;
    for (const UsnDeclarationLine& line : lines) {
        if (!section.isEmpty() && section.first().section != line.section) {
            children << _section(section.first().section, section);
            section.clear();
        }
        section << line;
    }
    if (!section.isEmpty())
        children << _section(section.first().section, section);
    setChildren(children);
}

QWidget* UsnDeclarationPage::_section(const QString& section, const QList<UsnDeclarationLine>& lines)
{
    auto* card = new Card;
    card->setObjectName(QStringLiteral("declarationSection"));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(20, 16, 12, 16);
    layout->setSpacing(2);
    auto* title = new QLabel(sectionName(section), card);
    title->setProperty("textRole", QStringLiteral("titleMedium"));
    title->setWordWrap(true);
    layout->addWidget(title);
    for (const UsnDeclarationLine& line : lines)
        layout->addWidget(_line(line, card));
    return card;
}

QWidget* UsnDeclarationPage::_line(const UsnDeclarationLine& line, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("declarationLine"));
    row->setProperty("lineCode", line.code);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(12);
    const bool part = line.kind == UsnDeclarationLine::Kind::Part;
    auto* code = new QLabel(line.code, row);
    code->setObjectName(QStringLiteral("lineCode"));
    code->setMinimumWidth(code->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    auto* label = new QLabel(line.label, row);
    label->setObjectName(QStringLiteral("lineLabel"));
    label->setWordWrap(true);
    auto* value = new QLabel(UsnDeclarationPdf::shownValue(line), row);
    value->setObjectName(QStringLiteral("lineValue"));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (part) { // a part of the line above, for information
        for (QLabel* text : {label, value})
            text->setProperty("textRole", QStringLiteral("muted"));
    }
    layout->addWidget(code);
    layout->addWidget(label, 1);
    layout->addWidget(value);
    QToolButton* copy = Buttons::icon(Icons::contentCopy, QStringLiteral("Копировать %1").arg(line.code), row);
    copy->setObjectName(QStringLiteral("copyLineButton"));
    const QString text = line.formText();
    connect(copy, &QToolButton::clicked, this, [this, text, code = line.code] {
        QGuiApplication::clipboard()->setText(text);
        showNotice(this, code.isEmpty() ? QStringLiteral("Скопировано: %1").arg(text)
                                        : QStringLiteral("Строка %1 скопирована: %2").arg(code, text));
    });
    QSizePolicy keep = copy->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    copy->setSizePolicy(keep);
    copy->setVisible(!part);
    layout->addWidget(copy);
    return row;
}
