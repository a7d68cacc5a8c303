#pragma once

#include "widgets/AppPage.h"

// "Горячие клавиши": every key of the application and what it does.
class ShortcutsPage final : public AppPage
{
    Q_OBJECT

public:
    explicit ShortcutsPage(QWidget* parent = nullptr);
    ~ShortcutsPage() override;
};
