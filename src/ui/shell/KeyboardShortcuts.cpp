#include "KeyboardShortcuts.h"

namespace KeyboardShortcuts {

const QList<Entry>& all()
{
    static const QList<Entry> entries{
        {QStringLiteral("Ctrl+1 … Ctrl+6"),
         QStringLiteral("Разделы: Главная, Операции, Прогноз, Налоги, Валюты, Ещё (форма с изменениями сначала "
                        "спросит, отменить ли их)")},
        {QKeySequence(QKeySequence::New).toString(QKeySequence::NativeText), QStringLiteral("Новая операция")},
        {QKeySequence(QKeySequence::Find).toString(QKeySequence::NativeText), QStringLiteral("Поиск в операциях")},
        {QKeySequence(Qt::CTRL | Qt::Key_I).toString(QKeySequence::NativeText),
         QStringLiteral("Импорт выписки в разделе «Операции»")},
        {QStringLiteral("Ctrl+Enter"), QStringLiteral("Импортировать отмеченные строки выписки")},
        {QStringLiteral("Enter"), QStringLiteral("Сохранить форму")},
        {QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText),
         QStringLiteral("«Отменить» в уведомлении внизу окна, пока оно видно (в поле ввода — отмена ввода)")},
        {QStringLiteral("Esc"), QStringLiteral("Назад: закрыть форму (с изменениями — спросив) или открытый список")},
        {QKeySequence(Qt::CTRL | Qt::Key_L).toString(QKeySequence::NativeText),
         QStringLiteral("Заблокировать сразу (когда задан PIN)")},
        {QStringLiteral("Tab, Shift+Tab"), QStringLiteral("Следующее и предыдущее поле или кнопка")},
    };
    return entries;
}

QString tip(const QString& text, const QKeySequence& keys)
{
    return text + QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) + QLatin1Char(')');
}

} // namespace KeyboardShortcuts
