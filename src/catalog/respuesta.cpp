// The catalogue server's answer read into a table's rows from the parser's events.
#include "catalog/respuesta.hpp"

#include <simdjson.h>

#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.hpp"
#include "core/json.hpp"
#include "core/numtext.hpp"

namespace catalog {
namespace {

using core::Json;

// What each open array or object of the answer is.
enum class Lugar {
  Respuesta,  // the answer's own array
  Registros,  // its first element
  Registro,   // one record
  Campos,     // a record's "fields"
  Tipos,      // the second element, kept as JSON (small, and its values are shown in errors)
  Saltar,     // anything else: only parsed
};

// The record key whose value comes next.
enum class Clave { Pk, Campos, Otra };

// nlohmann-json's SAX interface, which the fast parser's document is also handed to (recorrer). A
// fault found is only noted: the whole text is parsed first, since a damaged text outweighs every
// other fault, and the faults of the answer's shape outweigh those of its records' values; nothing
// more is kept once one is noted.
class Lector {
 public:
  Lector(std::string_view funcion, std::string_view tabla, std::size_t largo)
      : donde_("respuesta de " + std::string(funcion)), dondeTabla_("tabla " + std::string(tabla)) {
    // The stored texts are no longer than the answer, but for numbers written short ("1e5").
    filas_.textos.reserve(largo);
  }

  bool null() { return escalar([] { return std::string("None"); }, [] { return Json(nullptr); }); }
  bool boolean(bool v) {
    return escalar([v] { return std::string(v ? "True" : "False"); }, [v] { return Json(v); });
  }
  bool number_integer(std::int64_t v) {
    const bool esPk = esValorDePk();
    escalar([v] { return std::to_string(v); }, [v] { return Json(v); });
    if (esPk) pk_ = {v, false};
    return true;
  }
  bool number_unsigned(std::uint64_t v) {
    const bool esPk = esValorDePk();
    escalar([v] { return std::to_string(v); }, [v] { return Json(v); });
    // As a JSON tree's get<std::int64_t>() takes it.
    if (esPk) pk_ = {static_cast<std::int64_t>(v), v > static_cast<std::uint64_t>(INT64_MAX)};
    return true;
  }
  bool number_float(double v, const std::string&) {
    return escalar([v] { return core::num::textoHost(v); }, [v] { return Json(v); });
  }
  bool string(std::string_view v) {
    return escalar([v] { return v; }, [v] { return Json(std::string(v)); });
  }
  bool binary(Json::binary_t&) { return escalar([] { return std::string(); }, [] { return Json(); }); }

  bool start_object(std::size_t) { return abrir(true); }
  bool start_array(std::size_t) { return abrir(false); }
  bool end_object() { return cerrar(); }
  bool end_array() { return cerrar(); }

  bool key(std::string_view k) {
    switch (lugares_.back()) {
      case Lugar::Registro:
        clave_ = k == "pk" ? Clave::Pk : k == "fields" ? Clave::Campos : Clave::Otra;
        break;
      case Lugar::Campos:
        campoPendiente_ = posicionCampo(k);
        break;
      case Lugar::Tipos:
        // The tree's own rule for a repeated key: its first place, its last value.
        destinoTipos_ = &(*arbolTipos_.back())[std::string(k)];
        break;
      default:
        break;
    }
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

  // The answer refused as the program's other readers of outside JSON refuse it
  // (core::parseJsonDeFuera), before anything else is said of it.
  [[noreturn]] void rechazaExceso(const std::string& problema) const {
    throw core::FileError("La respuesta del servidor del catálogo " + problema, donde_ + ", " + dondeTabla_);
  }

  // The rows once the whole text has parsed (`bien`), or the fault that outweighs the others.
  FilasTabla resultado(bool bien) {
    if (!bien || !raizEsLista_ || elementos_ < 2) {
      throw core::FileError("La respuesta del servidor del catálogo no es una lista de registros y tipos", donde_);
    }
    if (registrosNoLista_) throw core::FileError("Los registros de la respuesta no son una lista", donde_);
    if (registroSinForma_) throw core::FileError("Un registro de la respuesta no tiene \"pk\" y \"fields\"", donde_);
    if (tiposNoObjeto_) throw core::FileError("Los tipos de la respuesta no son un objeto", donde_);
    if (falloRegistro_) throw core::FileError(falloRegistro_->first, falloRegistro_->second);
    filas_.tipos = std::move(tipos_);
    return std::move(filas_);
  }

 private:
  bool hayFallo() const {
    return registrosNoLista_ || registroSinForma_ || tiposNoObjeto_ || falloRegistro_.has_value();
  }

  bool esValorDePk() const { return !lugares_.empty() && lugares_.back() == Lugar::Registro && clave_ == Clave::Pk; }

  // A value that begins where the innermost open array or object says; `anidado` for an array or
  // an object, which is then pushed as `dentro`.
  Lugar lugarDelValor(bool anidado, bool objeto) {
    if (lugares_.empty()) {
      raizEsLista_ = anidado && !objeto;
      return raizEsLista_ ? Lugar::Respuesta : Lugar::Saltar;
    }
    switch (lugares_.back()) {
      case Lugar::Respuesta: {
        const std::size_t i = elementos_++;
        if (i == 0) {
          registrosNoLista_ = !anidado || objeto;
          return registrosNoLista_ ? Lugar::Saltar : Lugar::Registros;
        }
        if (i == 1) {
          tiposNoObjeto_ = !objeto;
          return objeto ? Lugar::Tipos : Lugar::Saltar;
        }
        return Lugar::Saltar;
      }
      case Lugar::Registros:
        ++registro_;
        if (objeto) {
          empezarRegistro();
          return Lugar::Registro;
        }
        registroSinForma_ = true;
        return Lugar::Saltar;
      case Lugar::Registro:
        if (clave_ == Clave::Pk) {
          tienePk_ = true;
          pk_.reset();
        } else if (clave_ == Clave::Campos) {
          tieneCampos_ = true;
          camposSonObjeto_ = objeto;
          if (objeto) {
            n_ = 0;
            comoAnterior_ = !filas_.ordenes.empty();
            return Lugar::Campos;
          }
        }
        return Lugar::Saltar;
      case Lugar::Campos:
        simples_[campoPendiente_] = !anidado;
        return Lugar::Saltar;
      case Lugar::Tipos:
        return Lugar::Tipos;
      case Lugar::Saltar:
        return Lugar::Saltar;
    }
    return Lugar::Saltar;
  }

  template <class Texto, class Valor>
  bool escalar(Texto texto, Valor valor) {
    const bool enCampos = !lugares_.empty() && lugares_.back() == Lugar::Campos;
    const bool enTipos = !lugares_.empty() && lugares_.back() == Lugar::Tipos;
    lugarDelValor(false, false);
    if (enCampos && !hayFallo()) textos_[campoPendiente_] = texto();
    if (enTipos) ponerEnTipos(valor());
    return true;
  }

  bool abrir(bool objeto) {
    const bool enTipos = !lugares_.empty() && lugares_.back() == Lugar::Tipos;
    const Lugar dentro = lugarDelValor(true, objeto);
    if (dentro == Lugar::Tipos) {
      if (enTipos) {
        arbolTipos_.push_back(ponerEnTipos(objeto ? Json::object() : Json::array()));
      } else {
        tipos_ = Json::object();
        arbolTipos_.assign(1, &tipos_);
      }
    }
    lugares_.push_back(dentro);
    return true;
  }

  bool cerrar() {
    switch (lugares_.back()) {
      case Lugar::Registro:
        terminarRegistro();
        break;
      case Lugar::Tipos:
        arbolTipos_.pop_back();
        break;
      default:
        break;
    }
    lugares_.pop_back();
    return true;
  }

  Json* ponerEnTipos(Json valor) {
    Json& dentro = *arbolTipos_.back();
    if (dentro.is_array()) {
      dentro.push_back(std::move(valor));
      return &dentro.back();
    }
    *destinoTipos_ = std::move(valor);
    return destinoTipos_;
  }

  void empezarRegistro() {
    tienePk_ = tieneCampos_ = camposSonObjeto_ = false;
    pk_.reset();
    n_ = 0;
  }

  // Where a field's value goes among the record's fields: its first place when the key is repeated.
  std::size_t posicionCampo(std::string_view nombre) {
    const std::vector<std::string>* anterior = filas_.ordenes.empty() ? nullptr : &filas_.ordenes.back();
    if (comoAnterior_) {
      // The previous record's names are distinct: one that goes on in its order is no repetition.
      if (n_ < anterior->size() && (*anterior)[n_] == nombre) return nuevoCampo(nullptr);
      comoAnterior_ = false;
      for (std::size_t k = 0; k < n_; ++k) nombres_[k] = (*anterior)[k];
    }
    for (std::size_t k = 0; k < n_; ++k) {
      if (nombres_[k] == nombre) return k;
    }
    return nuevoCampo(&nombre);
  }

  std::size_t nuevoCampo(const std::string_view* nombre) {
    if (nombres_.size() <= n_) {
      nombres_.resize(n_ + 1);
      textos_.resize(n_ + 1);
      simples_.resize(n_ + 1);
    }
    if (nombre != nullptr) nombres_[n_] = *nombre;
    return n_++;
  }

  const std::string& nombreCampo(std::size_t k) const {
    return comoAnterior_ ? filas_.ordenes.back()[k] : nombres_[k];
  }

  void terminarRegistro() {
    if (!tienePk_ || !tieneCampos_ || !camposSonObjeto_) {
      registroSinForma_ = true;
      return;
    }
    if (hayFallo()) return;
    const auto donde = [&] { return dondeTabla_ + ", registro " + std::to_string(registro_ - 1); };
    if (!pk_) {
      falloRegistro_.emplace("El \"pk\" de un registro del catálogo no es un entero", donde());
      return;
    }
    for (std::size_t k = 0; k < n_; ++k) {
      // The previous record's names passed already.
      if (!comoAnterior_ && !esNombreCampo(nombreCampo(k))) {
        falloRegistro_.emplace("El campo «" + nombreCampo(k) + "» del catálogo no es un nombre de columna válido",
                               donde());
        return;
      }
      if (!simples_[k]) {
        falloRegistro_.emplace("El campo «" + nombreCampo(k) + "» del catálogo tiene un valor que no es simple",
                               donde());
        return;
      }
    }
    if (!comoAnterior_ || n_ != filas_.ordenes.back().size()) {
      std::vector<std::string> nombres;
      nombres.reserve(n_);
      for (std::size_t k = 0; k < n_; ++k) nombres.push_back(nombreCampo(k));
      filas_.ordenes.push_back(std::move(nombres));
    }
    filas_.registros.push_back({.pk = pk_->first,
                                .pkSinSigno = pk_->second,
                                .orden = filas_.ordenes.size() - 1,
                                .primerValor = filas_.finales.size()});
    for (std::size_t k = 0; k < n_; ++k) filas_.anadeValor(textos_[k]);
  }

  const std::string donde_;
  const std::string dondeTabla_;
  std::vector<Lugar> lugares_;

  // The answer's shape.
  bool raizEsLista_ = false;
  std::size_t elementos_ = 0;
  bool registrosNoLista_ = false;
  bool registroSinForma_ = false;
  bool tiposNoObjeto_ = false;
  // The first record whose values fail, as message and where.
  std::optional<std::pair<std::string, std::string>> falloRegistro_;

  // The record being read: its index + 1, its keys, and its fields (the first n_ of the vectors,
  // whose names are the previous record's while comoAnterior_).
  std::size_t registro_ = 0;
  Clave clave_ = Clave::Otra;
  bool tienePk_ = false;
  bool tieneCampos_ = false;
  bool camposSonObjeto_ = false;
  std::optional<std::pair<std::int64_t, bool>> pk_;  // an integer pk, and whether past int64
  std::size_t n_ = 0;
  bool comoAnterior_ = false;
  std::size_t campoPendiente_ = 0;
  std::vector<std::string> nombres_;
  std::vector<std::string> textos_;
  std::vector<char> simples_;

  Json tipos_ = Json::object();
  std::vector<Json*> arbolTipos_;
  Json* destinoTipos_ = nullptr;

  FilasTabla filas_;
};

// Hands a parsed document to the reader as the JSON library's SAX parser hands its text: the same
// events in the order of the text, an integer that is not negative as an unsigned one. Stops,
// false, at an integer past the signed 64 bits, which the fast parser takes and the program's rule
// for outside JSON refuses.
bool recorrer(simdjson::dom::element e, Lector& lector) {
  using simdjson::dom::element_type;
  static const std::string kSinTexto;
  switch (e.type()) {
    case element_type::ARRAY: {
      const simdjson::dom::array a = e.get_array().value_unsafe();
      lector.start_array(a.size());
      for (const simdjson::dom::element hijo : a) {
        if (!recorrer(hijo, lector)) return false;
      }
      lector.end_array();
      return true;
    }
    case element_type::OBJECT: {
      const simdjson::dom::object o = e.get_object().value_unsafe();
      lector.start_object(o.size());
      for (const simdjson::dom::key_value_pair campo : o) {
        lector.key(campo.key);
        if (!recorrer(campo.value, lector)) return false;
      }
      lector.end_object();
      return true;
    }
    case element_type::INT64: {
      const std::int64_t v = e.get_int64().value_unsafe();
      if (v >= 0) {
        lector.number_unsigned(static_cast<std::uint64_t>(v));
      } else {
        lector.number_integer(v);
      }
      return true;
    }
    case element_type::UINT64:
      // The fast parser gives this type only to integers from 2^63 on.
      return false;
    case element_type::DOUBLE:
      lector.number_float(e.get_double().value_unsafe(), kSinTexto);
      return true;
    case element_type::STRING:
      lector.string(e.get_string().value_unsafe());
      return true;
    case element_type::BOOL:
      lector.boolean(e.get_bool().value_unsafe());
      return true;
    case element_type::NULL_VALUE:
      lector.null();
      return true;
  }
  return true;
}

// The fast parser, nesting no deeper than the program's rule for outside JSON allows.
void limitaAnidamiento(simdjson::dom::parser& analizador) {
  if (analizador.allocate(simdjson::dom::MINIMAL_DOCUMENT_CAPACITY, core::kMaxNesting) != simdjson::SUCCESS) {
    throw std::bad_alloc();
  }
}

}  // namespace

struct MemoriaRespuestas::Analizador {
  simdjson::dom::parser parser;
};

MemoriaRespuestas::MemoriaRespuestas() : analizador_(std::make_unique<Analizador>()) {
  limitaAnidamiento(analizador_->parser);
}
MemoriaRespuestas::~MemoriaRespuestas() = default;

FilasTabla leerRespuesta(std::string_view cuerpo, std::string_view funcion, std::string_view tabla,
                         std::size_t legiblesTras, MemoriaRespuestas* memoria) {
  // A table's answer runs to megabytes, which the JSON library's parser reads at a third of the
  // fast parser's speed. Both take the same texts as JSON and read the same values from them, but
  // for some the fast one refuses and the library takes: a leading byte-order mark, an integer past
  // 64 bits, a NUL byte after the text. A text the fast parser refuses, for whatever cause, or one
  // holding an integer it takes past the signed 64 bits, is read again by the library's, whose
  // verdict and values hold, after the rule the program's other readers of outside JSON keep
  // (core::parseJsonDeFuera): no nesting past kMaxNesting, which the fast parser also keeps, and
  // no integer past the signed 64 bits.
  {
    std::optional<simdjson::dom::parser> propio;
    simdjson::dom::parser* analizador = memoria ? &memoria->analizador_->parser : nullptr;
    if (analizador == nullptr) {
      analizador = &propio.emplace();
      limitaAnidamiento(*analizador);
    }
    const simdjson::simdjson_result<simdjson::dom::element> documento =
        analizador->parse(cuerpo.data(), cuerpo.size(), /*realloc_if_needed=*/legiblesTras < simdjson::SIMDJSON_PADDING);
    if (!documento.error()) {
      Lector lector(funcion, tabla, cuerpo.size());
      if (recorrer(documento.value_unsafe(), lector)) return lector.resultado(true);
    }
  }
  Lector lector(funcion, tabla, cuerpo.size());
  if (const std::optional<std::string> exceso = core::excesoDeFuera(cuerpo)) lector.rechazaExceso(*exceso);
  const bool bien = Json::sax_parse(cuerpo.data(), cuerpo.data() + cuerpo.size(), &lector);
  return lector.resultado(bien);
}

}  // namespace catalog
