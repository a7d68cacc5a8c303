#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include "async/Deliver.h"

#include <QAbstractButton>
#include <QFuture>
#include <functional>
class QLabel;
class QScrollArea;
class QSpacerItem;
class QToolButton;
class QVBoxLayout;

// The frame of every section page and most secondary pages: a title line (back button when the
// page was opened over another page, the title, an optional action) and below it the page's
// children one under the other. All of it scrolls. The content is centred and at most 980 pixels
// wide (forms less); below 900 pixels the margins are narrower.
class AppPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int wideFrom = 900;
    static constexpr int maxContentWidth = 980;

    explicit AppPage(const QString& title, QWidget* parent = nullptr);
    ~AppPage() override;

    QString title() const;
    // The width that the content with its side margins may take, centred when the page is
    // wider (maxContentWidth by default; forms keep to a desktop form's width).
    void setMaxContentWidth(int width);
    void setAction(QWidget* action);
    void setFloatingButton(QAbstractButton* button);
    QAbstractButton* floatingButton() const { return m_floating; }

    // The page's children, each stretched to the content width, 12 pixels apart.
    void addChild(QWidget* child);
    // For a page whose content scrolls itself (a long list view): the page stops scrolling, and
    // `child`, when among the children, takes the height left below the others. A view inside a
    // scroll area would lose its virtualisation or show a second scroll bar.
    void setFillChild(QWidget* child);

    // Replaces all children; old ones that are not among the new ones are deleted.
    void setChildren(const QList<QWidget*>& children);
    QList<QWidget*> bodyChildren() const { return m_children; }

    // The widget that takes the keyboard focus when the page is opened over another one.
    void setInitialFocus(QWidget* widget) { m_initialFocus = widget; }
    QWidget* initialFocus() const { return m_initialFocus; }

    // Shown by the page stack on pages opened over another page.
    void setBackButtonVisible(bool visible);

    // Closes this page when it was opened over another one, reporting `result` to its opener
    // (true = saved). A section page ignores it.
    void closePage(bool result);
    // What Esc, the back arrow and a jump to a section do: a page with unsaved changes asks
    // "Отменить изменения?" first and stays open unless the user discards them; `onClosed` runs
    // only once the page is closed.
    void requestClose(std::function<void()> onClosed = {});
    // True when closing without saving would lose what the user typed or chose.
    virtual bool hasUnsavedChanges() const { return false; }

    // Starts the page's load again (the retry of its error card). Pages that load override it.
    virtual void _reload() {}

Q_SIGNALS:
    void closed(bool result);

protected:
    // Runs `render(result)` when `future` arrives, unless a newer load of this page has started
    // meanwhile: only the newest result is shown. A failed load shows the error card instead.
    template <typename T, typename Render> void _showNewest(QFuture<T> future, Render render)
    {
        const int generation = ++m_loadGeneration;
        deliver(
            this, std::move(future),
            [this, generation, render = std::move(render)](T result) {
                if (generation == m_loadGeneration)
                    render(std::move(result));
            },
            [this, generation](const QString& failure) {
                if (generation == m_loadGeneration)
                    _showLoadError(failure);
            });
    }

    // Replaces the content (all but `_stayingChildren`) by a loading card, for a load whose
    // figures would not belong with what is shown (another year, say).
    void _showLoading();
    // Logs the failure and replaces the content by the error card, whose retry shows the loading
    // card and calls `_reload`.
    void _showLoadError(const QString& failure);
    // The children that stay above the loading and error cards (a year switcher, say).
    virtual QList<QWidget*> _stayingChildren() const { return {}; }
    // The error card's title.
    virtual QString _loadErrorTitle() const { return QStringLiteral("Не удалось загрузить данные"); }

    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _applyWidth();
    void _placeFloatingButton();
    void _showScrollBar(bool hovered);

    QScrollArea* m_scroll;
    QWidget* m_body;
    QVBoxLayout* m_layout;
    QToolButton* m_back;
    QSpacerItem* m_backGap;
    QLabel* m_title;
    QWidget* m_titleLine;
    QPointer<QWidget> m_action;
    QPointer<QAbstractButton> m_floating;
    QPointer<QWidget> m_initialFocus;
    QPointer<QWidget> m_fillChild;
    QList<QWidget*> m_children;
    int m_loadGeneration = 0;
    int m_maxContentWidth = maxContentWidth;
};
