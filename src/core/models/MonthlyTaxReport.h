#pragma once

struct MonthlyTaxReport
{
    int month = 1;
    double income = 0;
    double expense = 0;
    double tax = 0; // indicative under УСН: the month alone, without contributions or minimum
};
