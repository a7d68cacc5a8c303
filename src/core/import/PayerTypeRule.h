#pragma once

#include "models/PayerType.h"

#include <QString>

// Who paid an income, from the payer's ИНН and name: ten digits are a legal entity; twelve
// digits with a name that starts with "ИП" or "Индивидуальный предприниматель" a sole trader,
// stored as a legal entity (НПД taxes both at 6 %); anyone else an individual.
PayerType payerTypeOf(const QString& inn, const QString& name);
