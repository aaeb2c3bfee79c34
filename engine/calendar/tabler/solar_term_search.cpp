#include "engine/calendar/tabler/solar_term_search.h"

#include <libnova/dynamical_time.h>
#include <libnova/julian_day.h>
#include <libnova/nutation.h>
#include <libnova/precession.h>
#include <libnova/solar.h>
#include <libnova/transform.h>

#include <cmath>

namespace varnel::engine::tabler {
namespace {
// The constant of aberration, 20.4898″ at one astronomical unit.
constexpr double kAberrationDegrees = 20.4898 / 3600.0;
// The Sun's mean motion, degrees a day: the step of the search.
constexpr double kDegreesPerDay = 360.0 / 365.2422;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kJ2000 = 2451545.0;
// A hundredth of a second: far below the minute the table keeps.
constexpr double kPrecisionDays = 0.01 / kSecondsPerDay;

// ΔT, dynamical less universal time, in seconds. The library's own values follow the observed
// ones up to 2010; from there it switches to an old extrapolation that runs a minute ahead of
// what the Earth did (115 s in 2011 against 66 s observed), which would put every later term a
// minute early. From 2010 the polynomials of Espenak and Meeus take over: they agree with the
// observed values to a few seconds up to now, and with the library's at the 2010 seam.
double delta_t(double jd) {
    constexpr double kJd2010 = 2455197.5;
    if (jd < kJd2010) return ln_get_dynamical_time_diff(jd);
    const double year = 2000.0 + (jd - kJ2000) / 365.2425;
    if (year < 2050.0) {
        const double t = year - 2000.0;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    const double u = (year - 1820.0) / 100.0;
    return -20.0 + 32.0 * u * u - 0.5628 * (2150.0 - year);
}

// The difference a - b of two longitudes, brought into -180..180.
double longitude_difference(double a, double b) { return std::remainder(a - b, 360.0); }
}  // namespace

double apparent_solar_longitude(double jde) {
    // libnova gives the geometric position referred to the mean equinox of J2000: precession
    // brings it to the mean equinox of date, nutation to the true one.
    ln_helio_posn geometric{};
    ln_get_solar_geom_coords(jde, &geometric);
    // The library's own ecliptic precession gives nothing in this version, so the position goes
    // through the equator, whose precession it does compute.
    ln_lnlat_posn ecliptic_j2000{geometric.L, geometric.B};
    ln_equ_posn equator_j2000{};
    ln_get_equ_from_ecl(&ecliptic_j2000, kJ2000, &equator_j2000);
    ln_equ_posn equator_of_date{};
    ln_get_equ_prec2(&equator_j2000, kJ2000, jde, &equator_of_date);
    ln_lnlat_posn of_date{};
    ln_get_ecl_from_equ(&equator_of_date, jde, &of_date);
    ln_nutation nutation{};
    ln_get_nutation(jde, &nutation);
    return of_date.lng + nutation.longitude - kAberrationDegrees / geometric.R;
}

double julian_day_at_longitude(double degrees, double guess_jd) {
    // The series run on dynamical time; the answer is wanted in universal time, so the search
    // runs on ephemeris days and ΔT is taken back out at the end.
    double jde = guess_jd + delta_t(guess_jd) / kSecondsPerDay;
    for (int step = 0; step < 20; ++step) {
        const double off =
            longitude_difference(apparent_solar_longitude(jde), degrees) / kDegreesPerDay;
        jde -= off;
        if (std::abs(off) < kPrecisionDays) break;
    }
    // ΔT changes by far less than a second over the minute it is off here.
    return jde - delta_t(jde) / kSecondsPerDay;
}
}  // namespace varnel::engine::tabler
