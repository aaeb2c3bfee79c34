#pragma once
#include <QString>
#include <QStringList>
#include <array>

#include "engine/calendar/sexagenary.h"

// "癸巳 甲子 丁酉 甲辰" as the four pillars, year first, for the tables of worked charts.
inline std::array<varnel::engine::Pillar, 4> four_pillars(const QString& text) {
    const QStringList parts = text.split(u' ');
    std::array<varnel::engine::Pillar, 4> pillars{};
    for (int k = 0; k < 4 && k < parts.size(); ++k)
        pillars[k] = varnel::engine::pillar_of_text(parts[k]).value_or(varnel::engine::Pillar{});
    return pillars;
}
