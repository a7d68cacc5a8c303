#pragma once

#include "AppPage.h"
#include "async/Deliver.h"

#include <QFuture>
#include <functional>

class RowCard;

// A page that lists rows loaded from the database: a plus button in the title line, a loading
// card until the first result, and forms opened over it that make it reload when they save.
// While a reload runs, the previous rows stay; only the newest result is shown.
class ListPage : public AppPage
{
    Q_OBJECT

public:
    ListPage(const QString& title, const QString& addToolTip, QWidget* parent = nullptr);
    ~ListPage() override;

    void _reload() override = 0;

protected:
    virtual void _openNew() = 0;

    // How a row is taken away: switched off ("Отключить") or deleted ("Удалить").
    enum class Removal
    {
        SwitchOff,
        Delete
    };

    // A row that opens its form when clicked, with "Редактировать" and the removal in its menu.
    static RowCard* editableRow(QWidget* leading, const QString& title, const QString& subtitle,
                                const std::function<void()>& onEdit, Removal removal, std::function<void()> onRemove);

    // Opens a form over this page; the page reloads when the form reports that it saved.
    void _openForm(AppPage* form);
    // Runs a change (a deletion, a new base); reloads after it, or shows its failure in a notice.
    template <typename T> void _runThenReload(QFuture<T> change)
    {
        deliver(
            this, std::move(change), [this](auto&&...) { _reload(); },
            [this](const QString& failure) { _showFailure(failure); });
    }

private:
    void _showFailure(const QString& failure);
};
