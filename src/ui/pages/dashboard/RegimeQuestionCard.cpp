#include "RegimeQuestionCard.h"

#include "theme/Icons.h"

namespace {
const TaxRegime offered[] = {TaxRegime::Npd, TaxRegime::Usn6, TaxRegime::Usn15, TaxRegime::None};

QList<PromptCard::Choice> choices(const std::function<void(std::optional<TaxRegime>)>& onAnswer)
{
    QList<PromptCard::Choice> list;
    for (TaxRegime regime : offered)
        list << PromptCard::Choice{label(regime), 0, QStringLiteral("regime_") + toStorage(regime),
                                   [onAnswer, regime] { onAnswer(regime); }};
    list << PromptCard::Choice{QStringLiteral("Позже"), 0, QStringLiteral("regimeLaterButton"),
                               [onAnswer] { onAnswer(std::nullopt); }};
    return list;
}
} // namespace

RegimeQuestionCard::RegimeQuestionCard(std::function<void(std::optional<TaxRegime>)> onAnswer, QWidget* parent)
    : PromptCard(Icons::accountBalance, QStringLiteral("Какой у вас налоговый режим?"),
                 QStringLiteral("От него зависят налог, лимит дохода и сроки платежей. Изменить его можно в разделе "
                                "«Ещё» → «Налоговый режим»."),
                 choices(onAnswer), parent)
{
    setObjectName(QStringLiteral("regimeQuestionCard"));
}

RegimeQuestionCard::~RegimeQuestionCard() = default;
