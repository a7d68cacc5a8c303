#pragma once

#include <QListView>
#include <QPointer>

class ActionMenu;
class OperationListModel;

// A virtualised list of operation cards: only the visible rows are painted, so a ten-year
// ledger scrolls as smoothly as a month. A click on a card (or Enter on the current one) asks to
// edit it; its ⋮ menu offers "Редактировать" and "Удалить"; Delete asks to delete it. Requests
// name the operation, never a row: the list may be reloaded while a menu is open, and a new list
// closes the menu.
class OperationListView final : public QListView
{
    Q_OBJECT

public:
    explicit OperationListView(OperationListModel* model, QWidget* parent = nullptr);
    ~OperationListView() override;

    OperationListModel* operationModel() const { return m_model; }
    // Opens the ⋮ menu of `row` (also what a click on its button does).
    void showMenu(int row);

Q_SIGNALS:
    void editRequested(qint64 operationId);
    void duplicateRequested(qint64 operationId);
    void deleteRequested(qint64 operationId);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    OperationListModel* m_model;
    QPointer<ActionMenu> m_menu;
};
