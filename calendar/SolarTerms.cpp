// SPDX-License-Identifier: MIT

#include "SolarTerms.h"

#include "Calendar.h"
#include "Trigonometry.h"
#include "VectorRegisters.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double TwoPi = 2 * Pi;
constexpr double DegreeInRadians = Pi / 180;
constexpr double ArcsecondInRadians = Pi / 648000;
constexpr double J2000 = 2451545.0;  // JDE of 1 January 2000, 12:00 TT
constexpr double DaysPerMillennium = 365250;
constexpr double DaysPerGregorianYear = 365.2425;
// JST midnight opening 1 January 2000 is 15:00 UT on 31 December 1999, 0.875 days
// before J2000 on the UT scale.
constexpr double JstMidnightBeforeJ2000 = 0.875;
constexpr std::int64_t DayNumberOf1January2000 = 730456;
static_assert(DayNumber(2000, 1, 1) == DayNumberOf1January2000);


// A cos(B + C τ), τ in Julian millennia of TT from J2000, A in radians (longitude) or
// astronomical units (distance).
struct Term {
  double A, B, C;
};

// The terms of VSOP87D for the Earth (Bretagnon and Francou 1988) that matter at our
// precision: for the longitude those whose amplitude times 0.1^n (τ^n a century from
// J2000) is at least 3e-8 rad, for the distance at least 1e-5 au. Each power is sorted
// by amplitude, so that its leading terms alone make the coarse series. Against the
// whole series (1080 terms for the longitude) the 169 kept err by at most 0.09″ over
// 1900..2100 and 1.0″ over 1000..3000.
constexpr Term EarthL0[] = {
    {1.75347045673, 0, 0},
    {0.03341656456, 4.66925680417, 6283.0758499914},
    {0.00034894275, 4.62610241759, 12566.1516999828},
    {3.497056e-05, 2.74411800971, 5753.3848848968},
    {3.417571e-05, 2.82886579606, 3.523118349},
    {3.135896e-05, 3.62767041758, 77713.7714681205},
    {2.676218e-05, 4.41808351397, 7860.4193924392},
    {2.342687e-05, 6.13516237631, 3930.2096962196},
    {1.324292e-05, 0.74246356352, 11506.7697697936},
    {1.273166e-05, 2.03709655772, 529.6909650946},
    {1.199167e-05, 1.10962944315, 1577.3435424478},
    {9.9025e-06, 5.23268129594, 5884.9268465832},
    {9.01855e-06, 2.04505443513, 26.2983197998},
    {8.57223e-06, 3.50849156957, 398.1490034082},
    {7.79786e-06, 1.17882652114, 5223.6939198022},
    {7.53141e-06, 2.53339053818, 5507.5532386674},
    {5.05264e-06, 4.58292563052, 18849.2275499742},
    {4.92379e-06, 4.20506639861, 775.522611324},
    {3.56655e-06, 2.91954116867, 0.0673103028},
    {3.17087e-06, 5.84901952218, 11790.6290886588},
    {2.84125e-06, 1.89869034186, 796.2980068164},
    {2.71039e-06, 0.31488607649, 10977.078804699},
    {2.4281e-06, 0.34481140906, 5486.777843175},
    {2.0616e-06, 4.80646606059, 2544.3144198834},
    {2.05385e-06, 1.86947813692, 5573.1428014331},
    {2.02261e-06, 2.45767795458, 6069.7767545534},
    {1.55516e-06, 0.83306073807, 213.299095438},
    {1.32212e-06, 3.41118275555, 2942.4634232916},
    {1.26184e-06, 1.0830263021, 20.7753954924},
    {1.15132e-06, 0.64544911683, 0.9803210682},
    {1.02851e-06, 0.63599846727, 4694.0029547076},
    {1.01895e-06, 0.97569221824, 15720.8387848784},
    {1.01724e-06, 4.26679821365, 7.1135470008},
    {9.9206e-07, 6.20992940258, 2146.1654164752},
    {9.7607e-07, 0.6810127227, 155.4203994342},
    {8.5803e-07, 5.98322631256, 161000.6857376741},
    {8.5128e-07, 1.29870743025, 6275.9623029906},
    {8.4711e-07, 3.67080093025, 71430.69561812909},
    {7.9637e-07, 1.807913307, 17260.1546546904},
    {7.8756e-07, 3.03698313141, 12036.4607348882},
    {7.4651e-07, 1.75508916159, 5088.6288397668},
    {7.3874e-07, 3.50319443167, 3154.6870848956},
    {7.3547e-07, 4.67926565481, 801.8209311238},
    {6.9627e-07, 0.83297596966, 9437.762934887},
    {6.2449e-07, 3.97763880587, 8827.3902698748},
    {6.1148e-07, 1.81839811024, 7084.8967811152},
    {5.6963e-07, 2.78430398043, 6286.5989683404},
    {5.6116e-07, 4.38694880779, 14143.4952424306},
    {5.5577e-07, 3.47006009062, 6279.5527316424},
    {5.1992e-07, 0.18914945834, 12139.5535091068},
    {5.1605e-07, 1.33282746983, 1748.016413067},
    {5.1145e-07, 0.28306864501, 5856.4776591154},
    {4.9e-07, 0.48735065033, 1194.4470102246},
    {4.1036e-07, 5.36817351402, 8429.2412664666},
    {4.0938e-07, 2.39850881707, 19651.048481098},
    {3.92e-07, 6.16832995016, 10447.3878396044},
    {3.677e-07, 6.04133859347, 10213.285546211},
    {3.6596e-07, 2.56955238628, 1059.3819301892},
    {3.5954e-07, 1.70876111898, 2352.8661537718},
    {3.5566e-07, 1.77597314691, 6812.766815086},
    {3.3291e-07, 0.59309499459, 17789.845619785},
    {3.0412e-07, 0.44294464135, 83996.84731811189},
    {3.0047e-07, 2.73975123935, 1349.8674096588},
    {2.5352e-07, 3.16470953405, 4690.4798363586},
    {2.4738e-07, 0.21484762138, 3.5904286518},
    {2.3663e-07, 0.48473567763, 8031.0922630584},
    {2.3574e-07, 2.06527720049, 3340.6124266998},
    {2.282e-07, 5.22197888032, 4705.7323075436},
    {2.1891e-07, 5.55594302562, 553.5694028424},
    {2.1419e-07, 1.42563735525, 16730.4636895958},
    {2.1089e-07, 4.14825464101, 951.7184062506},
    {2.03e-07, 0.37133792946, 283.8593188652},
    {1.9925e-07, 5.22208471269, 12168.0026965746},
    {1.986e-07, 5.77470167653, 6309.3741697912},
    {1.9124e-07, 3.82219996949, 23581.2581773176},
    {1.8888e-07, 5.38626880969, 149854.4001348079},
    {1.7898e-07, 2.21490735647, 13367.9726311066},
    {1.7481e-07, 4.56052900359, 135.0650800354},
    {1.6225e-07, 5.98837722564, 11769.8536931664},
    {1.5077e-07, 4.19567181073, 6256.7775301916},
    {1.4421e-07, 4.19315332546, 242.728603974},
    {1.4346e-07, 3.72355084422, 38.0276726358},
    {1.3971e-07, 4.40138139996, 6681.2248533996},
    {1.3621e-07, 1.88934471407, 7632.9432596502},
    {1.2503e-07, 1.13052412208, 5.5229243074},
    {1.2054e-07, 2.62229588349, 955.5997416086},
    {1.2003e-07, 1.003514567, 632.7837393132},
    {1.1287e-07, 0.17739328092, 4164.311989613},
    {1.0827e-07, 0.32734520222, 103.0927742186},
    {1.0523e-07, 0.93871805506, 11926.2544136688},
    {1.0498e-07, 5.35909518669, 1592.5960136328},
    {1.0327e-07, 6.19982566125, 6438.4962494256},
    {1.0005e-07, 6.0291496328, 5746.271337896},
    {9.803e-08, 0.99947478995, 11371.7046897582},
    {9.802e-08, 5.24413991147, 27511.4678735372},
    {9.378e-08, 2.62414241032, 5760.4984318976},
    {9.232e-08, 0.48343968736, 522.5774180938},
    {9.22e-08, 4.57138609781, 4292.3308329504},
    {9.048e-08, 5.33686335897, 6386.16862421},
    {8.62e-08, 4.16538210888, 7058.5984613154},
    {8.409e-08, 3.29946744189, 7234.794256242},
    {8.356e-08, 4.53902685948, 25132.3033999656},
    {8.127e-08, 6.11228001785, 4732.0306273434},
    {8.123e-08, 6.2705301365, 426.598190876},
    {8.006e-08, 5.82145271907, 28.4491874678},
    {7.871e-08, 0.99590177926, 5643.1785636774},
    {7.756e-08, 2.95729056763, 23013.5395395872},
    {7.686e-08, 3.12142363172, 7238.6755916},
    {7.575e-08, 3.97382858911, 11499.6562227928},
    {7.346e-08, 4.38582365437, 316.3918696566},
    {7.314e-08, 0.60652505806, 11513.8833167944},
    {7.188e-08, 3.99831508699, 74.7815985673},
    {7.056e-08, 0.32258441903, 263.0839233728},
    {6.762e-08, 5.91132535899, 90955.5516944961},
    {6.625e-08, 3.66475158672, 17298.1823273262},
    {6.534e-08, 5.79072926033, 18073.7049386502},
    {6.297e-08, 4.71724819317, 6836.6452528338},
    {6.153e-08, 1.45823331144, 233141.3144043615},
    {6.123e-08, 1.07494905258, 19804.8272915828},
    {5.958e-08, 3.32051344676, 6283.0085396886},
    {5.955e-08, 2.87641047971, 6283.14316029419},
    {5.547e-08, 2.45152597661, 12352.8526045448},
    {5.413e-08, 5.39199024641, 419.4846438752},
    {5.307e-08, 0.38217636096, 31441.6775697568},
    {5.188e-08, 4.06503864016, 6208.2942514241},
    {5.127e-08, 2.36062848786, 10973.55568635},
    {4.938e-08, 5.73672165674, 9917.6968745098},
    {4.497e-08, 3.27230796845, 11015.1064773348},
    {4.488e-08, 3.6528503715, 206.1855484372},
    {4.471e-08, 2.06385999536, 7079.3738568078},
    {4.348e-08, 4.4234217548, 5216.5803728014},
    {4.215e-08, 1.90601120623, 245.8316462294},
    {4.132e-08, 0.92128915753, 3738.761430108},
    {4.02e-08, 0.83995823171, 20.3553193988},
    {3.865e-08, 1.82634360607, 11856.2186514245},
    {3.785e-08, 2.34369213733, 3.881335358},
    {3.737e-08, 2.95380107829, 3128.3887650958},
    {3.701e-08, 5.03069397926, 536.8045120954},
    {3.652e-08, 1.01838584934, 16200.7727245012},
    {3.65e-08, 1.08344142571, 88860.05707098669},
    {3.521e-08, 5.97844807108, 3894.1818295422},
    {3.52e-08, 2.05559692878, 244287.60000722768},
    {3.507e-08, 3.71291946325, 6290.1893969922},
    {3.397e-08, 1.10590684017, 14712.317116458},
    {3.39e-08, 0.97785123922, 8635.9420037632},
    {3.388e-08, 3.20185096055, 5120.6011455836},
    {3.334e-08, 0.83684924911, 6496.3749454294},
    {3.252e-08, 3.47859752062, 6133.5126528568},
    {3.163e-08, 5.08946464629, 21228.3920235458},
    {3.161e-08, 1.32798718453, 10873.9860304804},
    {3.086e-08, 3.64646921512, 10.6366653498},
    {3.03e-08, 1.80209931347, 35371.8872659764},
};
constexpr Term EarthL1[] = {
    {6283.31966747491, 0, 0},
    {0.00206058863, 2.67823455584, 6283.0758499914},
    {4.30343e-05, 2.63512650414, 12566.1516999828},
    {4.25264e-06, 1.59046980729, 3.523118349},
    {1.19261e-06, 5.79557487799, 26.2983197998},
    {1.08977e-06, 2.96618001993, 1577.3435424478},
    {9.3478e-07, 2.59212835365, 18849.2275499742},
    {7.2122e-07, 1.13846158196, 529.6909650946},
    {6.7768e-07, 1.87472304791, 398.1490034082},
    {6.7327e-07, 4.40918235168, 5507.5532386674},
    {5.9027e-07, 2.8879703846, 5223.6939198022},
    {5.5976e-07, 2.17471680261, 155.4203994342},
    {4.5407e-07, 0.39803079805, 796.2980068164},
    {3.6369e-07, 0.46624739835, 775.522611324},
};
constexpr Term EarthL2[] = {
    {0.0005291887, 0, 0},
    {8.719837e-05, 1.07209665242, 6283.0758499914},
    {3.09125e-06, 0.86728818832, 12566.1516999828},
};
constexpr Term EarthR0[] = {
    {1.00013988799, 0, 0},
    {0.01670699626, 3.09846350771, 6283.0758499914},
    {0.00013956023, 3.0552460962, 12566.1516999828},
    {3.08372e-05, 5.19846674381, 77713.7714681205},
    {1.628461e-05, 1.17387749012, 5753.3848848968},
    {1.575568e-05, 2.84685245825, 7860.4193924392},
};
constexpr Term EarthR1[] = {
    {0.00103018608, 1.10748969588, 6283.0758499914},
};

// The same terms as three columns, the layout the vector unit reads (a tenth fewer
// instructions than reading the rows).
template <std::size_t N>
struct Columns {
  std::array<double, N> A, B, C;
};
template <std::size_t N>
constexpr Columns<N> ToColumns(const Term (&terms)[N]) {
  Columns<N> columns{};
  for (std::size_t i = 0; i < N; ++i) {
    columns.A[i] = terms[i].A;
    columns.B[i] = terms[i].B;
    columns.C[i] = terms[i].C;
  }
  return columns;
}
constexpr auto L0 = ToColumns(EarthL0);
constexpr auto L1 = ToColumns(EarthL1);
constexpr auto L2 = ToColumns(EarthL2);
constexpr auto R0 = ToColumns(EarthR0);
constexpr auto R1 = ToColumns(EarthR1);

// Σ A cos(B + C τ) over the first `count` terms (count <= N). Four running sums leave
// the compiler free to vectorise without reordering a sum.
template <std::size_t N>
double Sum(const Columns<N>& terms, std::size_t count, double tau) {
  double s[4] = {0, 0, 0, 0};
  std::size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    for (std::size_t j = 0; j < 4; ++j) s[j] += terms.A[i + j] * Cosine(terms.B[i + j] + terms.C[i + j] * tau);
  }
  for (; i < count; ++i) s[0] += terms.A[i] * Cosine(terms.B[i] + terms.C[i] * tau);
  return (s[0] + s[1]) + (s[2] + s[3]);
}

// −Σ A C sin(B + C τ) over the first `count` terms: d/dτ of Sum.
template <std::size_t N>
double SumRate(const Columns<N>& terms, std::size_t count, double tau) {
  double s = 0;
  for (std::size_t i = 0; i < count; ++i) s -= terms.A[i] * terms.C[i] * Sine(terms.B[i] + terms.C[i] * tau);
  return s;
}

// Nutation in longitude: the 20 largest terms of the IAU 1980 series, arguments
// multiples of D, M, M', F, Ω (Meeus ch. 22), in units of 0.0001″ and 0.0001″ per
// century. The terms left out are below 0.0016″ each; together they moved no term by
// more than 0.01″ over 1900..2100.
struct NutationTerm {
  int D, M, MoonM, F, Omega;
  double Sine, SinePerCentury;
};
constexpr NutationTerm NutationTerms[] = {
    {0, 0, 0, 0, 1, -171996, -174.2}, {-2, 0, 0, 2, 2, -13187, -1.6}, {0, 0, 0, 2, 2, -2274, -0.2},
    {0, 0, 0, 0, 2, 2062, 0.2},       {0, 1, 0, 0, 0, 1426, -3.4},     {0, 0, 1, 0, 0, 712, 0.1},
    {-2, 1, 0, 2, 2, -517, 1.2},      {0, 0, 0, 2, 1, -386, -0.4},     {0, 0, 1, 2, 2, -301, 0},
    {-2, -1, 0, 2, 2, 217, -0.5},     {-2, 0, 1, 0, 0, -158, 0},       {-2, 0, 0, 2, 1, 129, 0.1},
    {0, 0, -1, 2, 2, 123, 0},         {2, 0, 0, 0, 0, 63, 0},          {0, 0, 1, 0, 1, 63, 0.1},
    {2, 0, -1, 2, 2, -59, 0},         {0, 0, -1, 0, 1, -58, -0.1},     {0, 0, 1, 2, 1, -51, 0},
    {-2, 0, 2, 0, 0, 48, 0},          {0, 0, -2, 2, 1, 46, 0},
};

// Nutation in longitude in radians; t in Julian centuries of TT from J2000.
double NutationInLongitude(double t) {
  const double D = (297.85036 + t * (445267.111480 + t * (-0.0019142 + t / 189474))) * DegreeInRadians;
  const double M = (357.52772 + t * (35999.050340 + t * (-0.0001603 - t / 300000))) * DegreeInRadians;
  const double moonM = (134.96298 + t * (477198.867398 + t * (0.0086972 + t / 56250))) * DegreeInRadians;
  const double F = (93.27191 + t * (483202.017538 + t * (-0.0036825 + t / 327270))) * DegreeInRadians;
  const double omega = (125.04452 + t * (-1934.136261 + t * (0.0020708 + t / 450000))) * DegreeInRadians;
  double s = 0;
  for (const NutationTerm& n : NutationTerms) {
    s += (n.Sine + n.SinePerCentury * t) * Sine(n.D * D + n.M * M + n.MoonM * moonM + n.F * F + n.Omega * omega);
  }
  return s * 1e-4 * ArcsecondInRadians;
}

// VSOP87D refers to its own equinox of date: Meeus' −0.09033″ takes it to FK5, and
// about −0.283″ a century takes its precession (the IAU 1976 rate) to the IAU 2006
// rate that almanacs now use. The polynomial was fitted against ERFA's apparent Sun
// (1000..3000 for its slope and curve, 1900..2100 for its constant); without it the
// longitude was 0.29″ off in 1900 and 2100.
double EquinoxCorrection(double t) {
  return (-0.066 - t * (0.283 + 0.0084 * t)) * ArcsecondInRadians;
}

// Aberration of the Sun, −20.4898″ at 1 au, inversely as the distance.
constexpr double AberrationAtOneAu = -20.4898 * ArcsecondInRadians;

// Apparent longitude in radians, not reduced to one turn.
double ApparentLongitude(double tau) {
  const double t = tau * 10;
  const double L = Sum(L0, L0.A.size(), tau) +
                   tau * (Sum(L1, L1.A.size(), tau) + tau * Sum(L2, L2.A.size(), tau));
  const double R = Sum(R0, R0.A.size(), tau) + tau * Sum(R1, R1.A.size(), tau);
  return L + Pi + NutationInLongitude(t) + AberrationAtOneAu / R + EquinoxCorrection(t);
}

// The leading terms only, with their rate in radians per millennium: within 18″ of
// the full series (7 minutes of time), the rate within 1.5e-4 (the many small lunar
// terms left out move it most).
struct Estimate {
  double Longitude, Rate;
};
constexpr std::size_t CoarseL0 = 8, CoarseL1 = 2, CoarseL2 = 1;
Estimate CoarseApparentLongitude(double tau) {
  const double s0 = Sum(L0, CoarseL0, tau);
  const double s1 = Sum(L1, CoarseL1, tau);
  const double s2 = Sum(L2, CoarseL2, tau);
  const double omega = (125.04452 - 19341.36261 * tau) * DegreeInRadians;
  const double nutation = -17.1996 * ArcsecondInRadians * Sine(omega);
  return {s0 + tau * (s1 + tau * s2) + Pi + nutation + AberrationAtOneAu,
          SumRate(L0, CoarseL0, tau) + s1 + tau * (SumRate(L1, CoarseL1, tau) + 2 * s2)};
}

// x reduced to [-π, π].
double Wrapped(double x) { return x - TwoPi * std::nearbyint(x / TwoPi); }

// The moment where the apparent longitude reaches `target` radians, from a guess
// within a few days of it: two Newton steps on the coarse series come within 7
// minutes (CoarseSolveLongitude, in millennia from J2000, leaving the last estimate);
// one step on the full series with the coarse rate then leaves at most 0.12 s
// (measured over 1000..3000), a second would cost as much again (SolveLongitude, in
// days).
double CoarseSolveLongitude(double target, double guessDays, Estimate& estimate) {
  double tau = guessDays / DaysPerMillennium;
  for (int step = 0; step < 2; ++step) {
    estimate = CoarseApparentLongitude(tau);
    tau += Wrapped(target - estimate.Longitude) / estimate.Rate;
  }
  return tau;
}
double SolveLongitude(double target, double guessDays) {
  Estimate estimate{};
  double tau = CoarseSolveLongitude(target, guessDays, estimate);
  tau += Wrapped(target - ApparentLongitude(tau)) / estimate.Rate;
  return tau * DaysPerMillennium;
}

// ΔT at the start of 1900, 1902, ... 2026, in seconds: up to 1960 Meeus' values
// (Astronomical Algorithms, ch. 10); from 1962 TAI − UTC + 32.184 s − (UT1 − UTC) with
// UT1 − UTC from the IERS (EOP 14 C04 to 2022, Bulletin A monthly means after).
constexpr double FirstObservedYear = 1900;
constexpr std::array<double, 64> ObservedDeltaT = {
    -2.80, -0.10, 2.60,  5.30,  7.70,  10.40, 13.30, 16.00,  // 1900..1914
    18.20, 20.20, 21.20, 22.40, 23.50, 23.80, 24.30, 24.00,  // 1916..1930
    23.90, 23.90, 23.70, 24.00, 24.30, 25.30, 26.20, 27.30,  // 1932..1946
    28.20, 29.10, 30.00, 30.70, 31.40, 32.20, 33.10, 34.00,  // 1948..1962
    35.03, 36.54, 38.30, 40.18, 42.23, 44.48, 46.46, 48.53,  // 1964..1978
    50.54, 52.17, 53.79, 54.87, 55.82, 56.85, 58.31, 59.98,  // 1980..1994
    61.63, 62.97, 63.83, 64.30, 64.57, 64.85, 65.46, 66.07,  // 1996..2010
    66.60, 67.28, 68.10, 68.97, 69.36, 69.29, 69.18, 69.11,  // 2012..2026
};
constexpr double LastObservedYear = FirstObservedYear + 2 * (ObservedDeltaT.size() - 1);
static_assert(LastObservedYear == 2026);

// Espenak and Meeus' polynomials for 500..1900 (NASA's eclipse pages, 2006), each
// meeting the next within 0.25 s.
double DeltaTBefore1900(double year) {
  if (year >= 1860) {
    const double t = year - 1860;
    return 7.62 + t * (0.5737 + t * (-0.251754 + t * (0.01680668 + t * (-0.0004473624 + t / 233174))));
  }
  if (year >= 1800) {
    const double t = year - 1800;
    return 13.72 + t * (-0.332447 + t * (0.0068612 + t * (0.0041116 + t * (-0.00037436 +
           t * (0.0000121272 + t * (-0.0000001699 + t * 0.000000000875))))));
  }
  if (year >= 1700) {
    const double t = year - 1700;
    return 8.83 + t * (0.1603 + t * (-0.0059285 + t * (0.00013336 - t / 1174000)));
  }
  if (year >= 1600) {
    const double t = year - 1600;
    return 120 + t * (-0.9808 + t * (-0.01532 + t / 7129));
  }
  const double u = (year - 1000) / 100;
  return 1574.2 + u * (-556.01 + u * (71.23472 + u * (0.319781 + u * (-0.8503463 +
         u * (-0.005050998 + u * 0.0083572073)))));
}

}  // namespace

double DeltaT(double year) {
  if (year >= FirstObservedYear && year <= LastObservedYear) {
    const double position = (year - FirstObservedYear) / 2;                          // [0, 63]
    const std::size_t i = std::min(static_cast<std::size_t>(position), ObservedDeltaT.size() - 2);  // [0, 62]
    const double f = position - static_cast<double>(i);                              // [0, 1]
    return ObservedDeltaT[i] + f * (ObservedDeltaT[i + 1] - ObservedDeltaT[i]);
  }
  if (year > LastObservedYear) {
    // ΔT barely moved over 2020..2026; from there on only the long-term tidal
    // acceleration (32 s a century², Morrison and Stephenson) is assumed.
    const double t = (year - LastObservedYear) / 100;
    return ObservedDeltaT.back() + 32 * t * t;
  }
  return DeltaTBefore1900(year);  // NaN comes here and stays NaN
}

double ApparentSolarLongitude(double jde) {
  ClearUpperVectorHalves();
  const double turns = ApparentLongitude((jde - J2000) / DaysPerMillennium) / TwoPi;
  const double degrees = (turns - std::floor(turns)) * 360;  // [0, 360]
  return degrees >= 360 ? 0 : degrees;  // NaN stays NaN
}

namespace {

// The last few terms computed on this thread. A chart asks for the same 節 from its
// day rows, its notes and its holidays, and the next month asks again for the 節
// that closes this one; each is worth computing once.
class RecentTerms {
 public:
  const JstMoment* Find(std::int64_t year, int k) const {
    for (const Entry& entry : m_entries) {
      if (entry.k == k && entry.year == year) return &entry.moment;
    }
    return nullptr;
  }
  void Keep(std::int64_t year, int k, const JstMoment& moment) {
    m_entries[m_next] = {year, k, moment};
    m_next = (m_next + 1) % m_entries.size();
  }

 private:
  struct Entry {
    std::int64_t year = 0;
    int k = -1;  // none
    JstMoment moment;
  };
  std::array<Entry, 16> m_entries{};
  std::size_t m_next = 0;
};

JstMoment ComputeSolarTerm(std::int64_t year, int k);

}  // namespace

std::optional<JstMoment> SolarTermMoment(std::int64_t year, int k) {
  if (year < FirstSolarTermYear || year > LastSolarTermYear || k < 0 || k >= SolarTermCount) {
    return std::nullopt;
  }
  thread_local RecentTerms recent;
  if (const JstMoment* known = recent.Find(year, k)) return *known;
  const JstMoment moment = ComputeSolarTerm(year, k);
  recent.Keep(year, k, moment);
  return moment;
}

namespace {

// A first guess, in days of TT from J2000, for the moment in the JST calendar year
// `year` when the Sun's apparent longitude reaches `degrees`, [0, 360) and not
// within a few degrees of 280 (where the year turns).
double LongitudeGuess(std::int64_t year, double degrees) {
  // First guess from the mean longitude, counted from the JST midnight opening the
  // year: the solution's date is then within the year, since the first term in it
  // (小寒) falls four days or more after 1 January and the last (冬至) eight before the
  // next, and the equation of centre is near zero at that time of year.
  constexpr double MeanLongitudeAtJ2000 = 280.46646;  // degrees
  constexpr double MeanMotion = 0.98564736;           // degrees a day
  const double yearStart =
      static_cast<double>(DayNumber(year, 1, 1) - DayNumberOf1January2000) - JstMidnightBeforeJ2000;
  const double ahead = std::fmod(degrees - (MeanLongitudeAtJ2000 + MeanMotion * yearStart), 360.0);
  return yearStart + (ahead < 0 ? ahead + 360 : ahead) / MeanMotion;
}

JstMoment ComputeSolarLongitude(std::int64_t year, double degrees) {
  ClearUpperVectorHalves();
  return JstMomentOfJde(J2000 + SolveLongitude(degrees * DegreeInRadians, LongitudeGuess(year, degrees)));
}

JstMoment ComputeSolarTerm(std::int64_t year, int k) { return ComputeSolarLongitude(year, 15.0 * k); }

}  // namespace

JstMoment JstMomentOfJde(double jde) {
  const double tt = jde - J2000;
  const double ut = tt - DeltaT(2000 + tt / DaysPerGregorianYear) / 86400;
  const double jstDays = ut + JstMidnightBeforeJ2000;  // days since JST midnight of 1 January 2000
  const double whole = std::floor(jstDays);
  JstMoment moment{DayNumberOf1January2000 + static_cast<std::int64_t>(whole), (jstDays - whole) * 86400};
  if (moment.Second >= 86400) {  // a fraction just under 1 can round up to a whole day
    moment.Second = 0;
    ++moment.Day;
  }
  return moment;
}

std::optional<JstMoment> SolarLongitudeMoment(std::int64_t year, double degrees) {
  if (year < FirstSolarTermYear || year > LastSolarTermYear || !(degrees >= 0 && degrees < 360)) {
    return std::nullopt;
  }
  return ComputeSolarLongitude(year, degrees);
}

std::optional<std::int64_t> SolarLongitudeDay(std::int64_t year, double degrees) {
  if (year < FirstSolarTermYear || year > LastSolarTermYear || !(degrees >= 0 && degrees < 360)) {
    return std::nullopt;
  }
  ClearUpperVectorHalves();
  // The coarse series alone comes within 7 minutes; only a moment that close to a
  // midnight needs the full one to settle its day.
  constexpr double Margin = 900;  // seconds
  Estimate estimate{};
  const double tau =
      CoarseSolveLongitude(degrees * DegreeInRadians, LongitudeGuess(year, degrees), estimate);
  const JstMoment coarse = JstMomentOfJde(J2000 + tau * DaysPerMillennium);
  if (coarse.Second >= Margin && coarse.Second <= 86400 - Margin) return coarse.Day;
  return ComputeSolarLongitude(year, degrees).Day;
}

double NutationInLongitudeAt(double jde) {
  ClearUpperVectorHalves();
  return NutationInLongitude((jde - J2000) / (DaysPerMillennium / 10)) / DegreeInRadians;
}
