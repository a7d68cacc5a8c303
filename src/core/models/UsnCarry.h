#pragma once

#include <QMap>

// What a year under УСН 15 % brings from the years before it.
struct UsnCarry
{
    // The year before's minimum tax above its tax computed the general way: an expense of this
    // year's tax period, not of its reporting periods (НК РФ ст. 346.18 п. 6).
    double minimumTaxDifference = 0;
    // The losses of past years not yet carried, by the year each arose in, in whole roubles (п. 7).
    QMap<int, double> losses;

    double lossTotal() const
    {
        double total = 0;
        for (double loss : losses)
            total += loss;
        return total;
    }
};
