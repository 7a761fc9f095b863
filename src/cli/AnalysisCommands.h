#pragma once

#include "analysis/AnalysisType.h"
#include "core/Records.h"
#include "purchase/PurchaseSources.h"

#include <QString>

#include <vector>

namespace sarvello::cli {

// A data file read for the analysis commands: the type and its draws in the history list's order.
struct AnalysisInput {
    TYPESTRUCT record{};
    AnalysisType type;
    std::vector<NUMSTRUCT> draws;
};

// Reads `path`; prints the error and returns false when it cannot.
bool loadAnalysisType(const QString& path, AnalysisInput& input);

// The usage error of a --window that is no whole number of draws.
QString windowUsage();

// "N1 N2 ... [+ S]" as a next-draw selection; numbers outside the pools are refused.
bool parseSelection(const AnalysisType& type, const QString& text, NextDrawSelection& selection, QString& error);

} // namespace sarvello::cli
