#pragma once

#include "Card.h"

#include <functional>

class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QToolButton;

// A card holding one list row: a leading badge, a title with a subtitle, optional trailing
// widgets and a menu button (three dots). A click on the row (or Enter) runs its action. Long
// titles and subtitles are cut with "…"; the trailing widgets and the menu always stay visible.
class RowCard : public Card
{
    Q_OBJECT

public:
    RowCard(QWidget* leading, const QString& title, const QString& subtitle, QWidget* parent = nullptr);
    ~RowCard() override;

    void setOnClick(std::function<void()> onClick);
    QAction* addMenuAction(const QString& text, std::function<void()> action);
    // "Удалить", in the error colour.
    QAction* addDeleteAction(std::function<void()> action);
    void addTrailing(QWidget* widget);

    QLabel* titleLabel() const { return m_title; }
    QLabel* subtitleLabel() const { return m_subtitle; }
    QToolButton* menuButton() const { return m_menuButton; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QHBoxLayout* m_row;
    QLabel* m_title;
    QLabel* m_subtitle;
    QToolButton* m_menuButton = nullptr;
    QMenu* m_menu = nullptr;
    std::function<void()> m_onClick;
};
