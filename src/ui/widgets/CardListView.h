#pragma once

#include <QListView>
#include <QPointer>

class ActionMenu;

// A virtualised list of cards (ListCardPainter): only the visible rows are painted, so a list of
// ten years scrolls as smoothly as a month's. Its model gives each row's id (IdRole) and card
// (ContentRole). A click on a card (or Enter on the current one) asks to edit it; its ⋮ menu
// holds what the subclass puts there; Delete asks to delete it. Requests name the row's id, never
// a row: the list may be reloaded while a menu is open, and a new list closes the menu.
class CardListView : public QListView
{
    Q_OBJECT

public:
    enum Role
    {
        IdRole = Qt::UserRole + 1, // qint64
        ContentRole                // ListCardPainter::Content
    };

    explicit CardListView(QAbstractItemModel* model, QWidget* parent = nullptr);
    ~CardListView() override;

    qint64 idAt(int row) const;
    // Opens the ⋮ menu of `row` (also what a click on its button does).
    void showMenu(int row);

Q_SIGNALS:
    void editRequested(qint64 id);
    void deleteRequested(qint64 id);

protected:
    // The actions of the row with `id`'s ⋮ menu.
    virtual void _fillMenu(ActionMenu* menu, qint64 id) = 0;

    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<ActionMenu> m_menu;
};
