#pragma once

#include "models/TaxSettings.h"
#include "tax/UsnDeclaration.h"

// The figures of a year's УСН declaration as a PDF file: the taxpayer, then each section's lines
// with their codes and the values to type into the form. Safe off the interface thread.
class UsnDeclarationPdf
{
public:
    // Through a temporary file (PdfPages::writeFile); fails with AppError.
    static void write(const UsnDeclaration& declaration, const TaxSettings& settings, const QString& path);
    // A value as the page and the file show it: "140 342", "6.0", a code as it is.
    static QString shownValue(const UsnDeclarationLine& line);
};
