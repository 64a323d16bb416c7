// The hourly reference climates, read from their EPW files and written as the ISO 52016 climate files.
#include "tarvo/standin/clima_horario.hpp"

#include <array>
#include <cmath>
#include <fstream>
#include <optional>
#include <system_error>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/escritura.hpp"
#include "core/json.hpp"
#include "core/numtext.hpp"
#include "tarvo/climas_horarios.hpp"
#include "tarvo/standin/clima_mensual.hpp"

namespace tarvo::standin {
namespace {

// Positions (from 0) of an hourly row's fields: year, month, day, hour, minute, source flags, then
// the quantities.
constexpr std::size_t kMes = 1, kDia = 2, kHora = 3;
// The highest field kSeries reads is 21, so a row needs at least 22 fields for every index to
// exist; later fields are accepted and ignored. A series read from a higher field needs this
// raised with it.
constexpr std::size_t kCamposFila = 22;

// A series of the file: its member, its name in the climate file and the field it is read from.
struct Serie {
  // A pointer to member lets the reader and the writer each fill or walk all the vectors with one
  // loop over kSeries, so the two cannot disagree on a series' name.
  std::vector<double> ClimaHorario::*miembro;
  const char* nombre;
  std::size_t campo;
};
// The order here is also the order in which the series are set in the climate file's map. Fields
// between the listed positions, such as 10, 11 and 16 to 19, are skipped.
constexpr std::array<Serie, 10> kSeries{{
    {&ClimaHorario::temperaturaSeca, "temperaturaSeca", 6},
    {&ClimaHorario::temperaturaRocio, "temperaturaRocio", 7},
    {&ClimaHorario::humedadRelativa, "humedadRelativa", 8},
    {&ClimaHorario::presionAtmosferica, "presionAtmosferica", 9},
    {&ClimaHorario::radiacionInfrarrojaHorizontal, "radiacionInfrarrojaHorizontal", 12},
    {&ClimaHorario::radiacionGlobalHorizontal, "radiacionGlobalHorizontal", 13},
    {&ClimaHorario::radiacionDirectaNormal, "radiacionDirectaNormal", 14},
    {&ClimaHorario::radiacionDifusaHorizontal, "radiacionDifusaHorizontal", 15},
    {&ClimaHorario::direccionViento, "direccionViento", 20},
    {&ClimaHorario::velocidadViento, "velocidadViento", 21},
}};

constexpr std::array<int, 12> kDiasMes{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// A text that parses to an infinity or a NaN counts as no number, so neither can enter a series or
// the location.
std::optional<double> numero(const std::string& texto) {
  const auto x = core::num::parseReal(texto);
  if (!x || !std::isfinite(*x)) return std::nullopt;
  return x;
}

double numeroOFalla(const std::string& texto, const char* que, const std::string& donde) {
  const auto x = numero(texto);
  if (!x) throw core::FileError(std::string("the ") + que + " is not a number: '" + texto + "'", donde);
  return *x;
}

// The hour after (month, day, hour) in a year without 29 February.
struct Hora {
  int mes = 1, dia = 1, hora = 1;
  // Carries hour into day and day into month: hour 24 of 28 February is followed by hour 1 of 1
  // March. After hour 24 of 31 December `mes` is 13, which has no entry in kDiasMes; leeEpw stops
  // taking rows at that point, so the lookup is not reached with it.
  void siguiente() {
    if (++hora <= 24) return;
    hora = 1;
    if (++dia <= kDiasMes[static_cast<std::size_t>(mes - 1)]) return;
    dia = 1;
    ++mes;
  }
};

// `f[0]` is the word LOCATION itself, so the nine fields make ten parts and the name is at 1.
void leeLocalizacion(const std::vector<std::string>& f, ClimaHorario& c, const std::string& donde) {
  // LOCATION, city, state, country, source, WMO, latitude, longitude, time zone, elevation.
  if (f.size() < 10) throw core::FileError("the LOCATION line has nine fields", donde);
  c.nombre = f[1];
  c.latitud = numeroOFalla(f[6], "latitude", donde);
  c.longitud = numeroOFalla(f[7], "longitude", donde);
  c.zonaHoraria = numeroOFalla(f[8], "time zone", donde);
  c.altitud = numeroOFalla(f[9], "elevation", donde);
}

}  // namespace

ClimaHorario leeEpw(const std::filesystem::path& archivo) {
  std::ifstream in(archivo, std::ios::binary);
  if (!in) throw core::IoError("cannot read the climate file " + archivo.string());
  ClimaHorario c;
  for (const Serie& s : kSeries) (c.*s.miembro).reserve(kHorasAnno);
  bool conLocalizacion = false;
  bool enDatos = false;
  Hora esperada;
  std::size_t horas = 0;
  std::size_t n = 0;
  std::string linea;
  while (std::getline(in, linea)) {
    ++n;
    // The file is opened in binary, so a CRLF line end leaves its '\r' here; it would otherwise
    // stick to the line's last field.
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    const std::string donde = archivo.string() + ":" + std::to_string(n);
    const std::vector<std::string> f = campos(linea);
    if (!enDatos) {
      // `campos` returns at least one field, even for an empty line, so `f[0]` exists.
      if (f[0] == "LOCATION") {
        leeLocalizacion(f, c, donde);
        conLocalizacion = true;
      }
      // The DATA PERIODS line is still header: the `continue` below consumes it and the next line
      // is taken as the first hourly row. Other header lines are passed over.
      enDatos = f[0] == "DATA PERIODS";
      if (enDatos && !conLocalizacion) throw core::FileError("the header has no LOCATION line", donde);
      continue;
    }
    // Once the year is full only blank lines may follow. A blank line earlier is an error, since
    // it splits into a single field and fails the count below.
    if (horas == kHorasAnno) {
      if (linea.empty()) continue;
      throw core::FileError("a row follows the 8760 hours of the year", donde);
    }
    if (f.size() < kCamposFila) throw core::FileError("an hourly row has at least 22 fields", donde);
    const auto mes = core::num::parseInt(f[kMes]);
    const auto dia = core::num::parseInt(f[kDia]);
    const auto hora = core::num::parseInt(f[kHora]);
    // Comparing each row with the one expected hour catches a gap, a repeat and a wrong order
    // alike. A row of 29 February fails here, because 1 March is expected after 28 February. The
    // year field is not compared, so rows may carry different years.
    if (!mes || !dia || !hora || *mes != esperada.mes || *dia != esperada.dia || *hora != esperada.hora)
      throw core::FileError("the row is not hour " + std::to_string(esperada.hora) + " of " +
                                std::to_string(esperada.dia) + "/" + std::to_string(esperada.mes),
                            donde);
    // Every accepted row adds one value to each series, which keeps them the same length: index i
    // is the same hour in all of them.
    for (const Serie& s : kSeries) (c.*s.miembro).push_back(numeroOFalla(f[s.campo], s.nombre, donde));
    ++horas;
    esperada.siguiente();
  }
  if (!enDatos) throw core::FileError("the header has no DATA PERIODS line", archivo.string());
  // Rows in excess have already thrown inside the loop, so this catches a file that ends early.
  if (horas != kHorasAnno)
    throw core::FileError("the file holds " + std::to_string(horas) + " hours, not 8760", archivo.string());
  return c;
}

std::string archivoEpw(std::string_view zona) {
  if (!esZonaClimaHorario(zona)) throw core::InternalError("archivoEpw: '" + std::string(zona) + "' is not a zone key");
  const std::size_t guion = zona.find('_');
  // For "D3_peninsular" the underscore is at 2: the part after it picks the suffix and the part
  // before it, "D3", starts the file name.
  const bool peninsula = zona.substr(guion + 1) == "peninsular";
  return std::string(zona.substr(0, guion)) + (peninsula ? "_peninsula.epw" : "_canarias.epw");
}

core::Value climaHorarioComoValor(std::string_view zona, const ClimaHorario& clima) {
  core::Value localizacion = core::Value::makeDict();
  localizacion.dict().set("nombre", clima.nombre);
  localizacion.dict().set("latitud", clima.latitud);
  localizacion.dict().set("longitud", clima.longitud);
  localizacion.dict().set("zonaHoraria", clima.zonaHoraria);
  localizacion.dict().set("altitud", clima.altitud);
  core::Value v = core::Value::makeDict();
  v.dict().set("zona", std::string(zona));
  v.dict().set("localizacion", localizacion);
  for (const Serie& s : kSeries) {
    core::Value serie = core::Value::makeList();
    for (double x : clima.*s.miembro) serie.list().push_back(x);
    v.dict().set(s.nombre, serie);
  }
  return v;
}

void escribeClimasHorarios(const std::filesystem::path& carpetaEpw, const std::filesystem::path& directorioActual) {
  const std::filesystem::path carpeta = carpetaClimasHorarios(directorioActual);
  std::error_code ec;
  // The error_code overload keeps a failure from throwing a filesystem exception, so it can be
  // reported as an IoError with the folder and the system's reason.
  std::filesystem::create_directories(carpeta, ec);
  if (ec)
    throw core::IoError("No se puede crear la carpeta «" + core::escapeInvalidUtf8(carpeta.string()) +
                        "»: " + core::motivoSistema(ec));
  for (std::string_view zona : kZonasClimaHorario) {
    // The climate is read and turned into text in full before its file is written, so a bad EPW
    // file leaves that zone's existing file untouched. The exception ends the loop: zones before
    // it are already written, later ones are not.
    const std::string texto = core::dumpJson(climaHorarioComoValor(zona, leeEpw(carpetaEpw / archivoEpw(zona))));
    core::escribeArchivoSeguro(carpeta / (std::string(zona) + ".json"), texto);
  }
}

}  // namespace tarvo::standin
