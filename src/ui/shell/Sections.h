#pragma once

#include <QList>
#include <QString>

// The six top-level sections of the shell, in navigation order.
struct Section
{
    QString label;
    char16_t icon;
};

const QList<Section>& sections();

// Positions in sections(), for pages that lead to another section.
namespace SectionIndex {
inline constexpr int home = 0;
inline constexpr int operations = 1;
inline constexpr int taxes = 3;
} // namespace SectionIndex
