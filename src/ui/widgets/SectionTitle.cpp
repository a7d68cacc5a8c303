#include "SectionTitle.h"

SectionTitle::SectionTitle(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setProperty("textRole", QStringLiteral("sectionTitle"));
    setContentsMargins(4, 8, 4, 0);
}

SectionTitle::~SectionTitle() = default;
