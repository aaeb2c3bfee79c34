// Writes the engine's table of solar terms: for each Gregorian year of the table, the moments of
// its 24 terms from 小寒 to 冬至, in minutes from 1900-01-01 00:00 China standard time, rounded
// to the nearest minute. Run by the build; its one argument is the file to write.
#include <cmath>
#include <cstdio>

#include "engine/calendar/solar_term_table.h"
#include "engine/calendar/tabler/solar_term_search.h"

namespace {
// The Julian day of 1900-01-01 00:00 in China standard time (UTC+8).
constexpr double kEpochJd = 2415020.5 - 8.0 / 24.0;
// The Julian day of 1 January, 0:00 UT, of a Gregorian year.
double new_year_jd(int year) {
    const int y = year - 1;
    return 1721425.5 + 365.0 * y + y / 4 - y / 100 + y / 400;
}
}  // namespace

int main(int argc, char** argv) {
    using namespace varnel::engine;
    if (argc != 2) return 2;
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) return 1;
    std::fputs(
        "// Written by solar_term_tabler at build time; not to be edited.\n"
        "#include \"engine/calendar/solar_term_table.h\"\n\n"
        "namespace varnel::engine {\n"
        "const std::array<std::int32_t, kTabledTerms> kSolarTermMinutes = {\n",
        out);
    for (int year = kFirstTermYear; year <= kLastTermYear; ++year) {
        for (int term = 0; term < kTermsPerYear; ++term) {
            // 小寒 lies at 285°, each later term 15° on; the Sun takes about 15.2 days a term,
            // and 小寒 comes around 5 January.
            const double degrees = std::fmod(285.0 + 15.0 * term, 360.0);
            const double guess = new_year_jd(year) + 5.0 + 15.218 * term;
            const double jd = varnel::engine::tabler::julian_day_at_longitude(degrees, guess);
            const long minutes = std::lround((jd - kEpochJd) * 1440.0);
            std::fprintf(out, "%ld,%s", minutes, term + 1 == kTermsPerYear ? "\n" : " ");
        }
    }
    std::fputs("};\n}  // namespace varnel::engine\n", out);
    return std::fclose(out) == 0 ? 0 : 1;
}
