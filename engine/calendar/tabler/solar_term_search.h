#pragma once

// The moments of the solar terms from libnova's VSOP87 solution. Used only at build time, by the
// program that writes the engine's table of terms: a search costs tens of evaluations of the
// planetary series, far too slow for every chart.
namespace varnel::engine::tabler {
// The apparent geocentric longitude of the Sun, in degrees of the true equinox of date, at a
// Julian ephemeris day: the geometric longitude with nutation and aberration applied.
double apparent_solar_longitude(double jde);

// The Julian day (universal time) at which the Sun's apparent longitude reaches `degrees`, the
// search starting from a guess within a few days of it.
double julian_day_at_longitude(double degrees, double guess_jd);
}  // namespace varnel::engine::tabler
