#pragma once

#include <QMenu>

// The menu of a row's ⋮ button: rounded, padded entries with a hover state (the theme's style
// sheet), and entries that delete something in the error colour.
class ActionMenu final : public QMenu
{
    Q_OBJECT

public:
    explicit ActionMenu(QWidget* parent = nullptr);
    ~ActionMenu() override;

    // Marks `action` as one that deletes.
    static void setDestructive(QAction* action);
    static bool isDestructive(const QAction* action);

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};
