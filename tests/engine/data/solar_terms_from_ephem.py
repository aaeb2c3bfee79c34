#!/usr/bin/python3
"""Writes solar_terms.tsv, the second source the engine's table of solar terms is checked against.

PyEphem (Debian's python3-ephem) computes the Sun from VSOP87 through libastro, with its own
precession, nutation, aberration and ΔT: nothing of it is shared with libnova, which the
program's table comes from. A developer's tool, run by hand when the table's years change:

    python3 tests/engine/data/solar_terms_from_ephem.py > tests/engine/data/solar_terms.tsv

Each line: the Gregorian year, the term's name, and its moment in China standard time (UTC+8)
rounded to the minute, "1900\t小寒\t1900-01-06 10:04".
"""
import datetime
import math

import ephem

FIRST_YEAR, LAST_YEAR = 1899, 2101
EPOCH = datetime.datetime(1899, 12, 31, 12, 0)
# A Gregorian year's terms in order, 小寒 (285°) first, each 15° on.
NAMES = ("小寒 大寒 立春 雨水 惊蛰 春分 清明 谷雨 立夏 小满 芒种 夏至 "
         "小暑 大暑 立秋 处暑 白露 秋分 寒露 霜降 立冬 小雪 大雪 冬至").split()


def apparent_longitude(date):
    """The Sun's apparent geocentric ecliptic longitude of date, in degrees."""
    sun = ephem.Sun(date)
    equatorial = ephem.Equatorial(sun.g_ra, sun.g_dec, epoch=date)
    return math.degrees(ephem.Ecliptic(equatorial, epoch=date).lon)


def moment(degrees, guess):
    def off(date):
        return (apparent_longitude(date) - degrees + 180.0) % 360.0 - 180.0
    return ephem.newton(off, guess, guess + 0.1)


def main():
    for year in range(FIRST_YEAR, LAST_YEAR + 1):
        start = ephem.Date("%d/1/5" % year)
        for index, name in enumerate(NAMES):
            at = moment((285.0 + 15.0 * index) % 360.0, start + 15.218 * index)
            # Rounded to the minute, as the program's table is; ephem counts days from
            # 1899-12-31 12:00 UT.
            minutes = round((at + 8 * ephem.hour) * 1440)
            china = EPOCH + datetime.timedelta(minutes=minutes)
            print("%d\t%s\t%s" % (year, name, china.strftime("%Y-%m-%d %H:%M")))


if __name__ == "__main__":
    main()
