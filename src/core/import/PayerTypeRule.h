#pragma once

#include "models/PayerType.h"

#include <QString>

// Who paid an income, from the payer's ИНН, name and account: ten digits are a legal entity;
// twelve digits with a name that starts with "ИП" or "Индивидуальный предприниматель", or with
// an account of a sole trader (40802…), a sole trader, stored as a legal entity (НПД taxes both
// at 6 %); anyone else an individual.
PayerType payerTypeOf(const QString& inn, const QString& name, const QString& account = QString());
