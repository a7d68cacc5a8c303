#include "LoadingCard.h"

#include "Spinner.h"

#include <QVBoxLayout>

LoadingCard::LoadingCard(QWidget* parent) : Card(parent)
{
    setObjectName(QStringLiteral("loadingCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 32, 24, 32);
    layout->addWidget(new Spinner(36, this), 0, Qt::AlignCenter);
}

LoadingCard::~LoadingCard() = default;
