#include "ImportChoiceDelegate.h"

#include "ImportTableModel.h"

#include <QComboBox>
#include <algorithm>

ImportChoiceDelegate::~ImportChoiceDelegate() = default;

QWidget* ImportChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex& index) const
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("importChoice"));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const auto* model = static_cast<const ImportTableModel*>(index.model());
    for (const auto& [name, id] : model->choices(index.row(), index.column()))
        combo->addItem(name, id);
    return combo;
}

void ImportChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    combo->setCurrentIndex(combo->findData(index.data(Qt::EditRole)));
}

void ImportChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const auto* combo = static_cast<QComboBox*>(editor);
    if (combo->currentIndex() >= 0)
        model->setData(index, combo->currentData(), Qt::EditRole);
}

void ImportChoiceDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                const QModelIndex&) const
{
    // A narrow column cut "Рабочие расходы" to "Рабо": a choice is read by its whole name.
    QRect area = option.rect;
    area.setWidth(std::max(area.width(), editor->sizeHint().width()));
    if (const QWidget* viewport = editor->parentWidget(); viewport && area.right() > viewport->width())
        area.moveRight(std::max(area.width() - 1, viewport->width() - 1));
    editor->setGeometry(area);
}
