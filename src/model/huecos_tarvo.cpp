// Openings to and from the host's opening objects and their solar-protection lists; copies of
// openings as known windows and the conversion of estimated ones.
#include "tarvo/huecos_tarvo.hpp"

#include <array>
#include <cmath>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/cerramiento.hpp"
#include "model/huecos.hpp"
#include "model/protecciones.hpp"
#include "model/proyecto.hpp"
#include "model/zonas.hpp"
#include "tarvo/host.hpp"

namespace model {

namespace {

using H = HuecoCampos;

constexpr const char* kSinPatron = "Sin patrón";

// A text for the host: cp1252 bytes.
Value textoTarvo(std::string_view utf8) { return Value::bytes(core::encodeCp1252(utf8, core::OnError::Replace)); }
Value numeroTexto(double x) { return textoTarvo(core::num::pyStr(x)); }

std::string nombreHueco(const Model& hueco) { return hueco.getOr(H::nombre, std::string()); }
const FamiliaHueco& familia(const Model& hueco) { return *orm::as<FamiliaHueco>(&hueco); }

// A host number: a number as it is, a text with a decimal point or comma; nullopt otherwise.
std::optional<double> numeroTarvo(const Value& v) {
  if (v.isBool()) return std::nullopt;
  if (v.isNumber()) return v.asReal();
  if (!v.isText() && !v.isBytes()) return std::nullopt;
  const auto d = core::num::parseDecimal(v.isText() ? v.text() : v.bytesData());
  if (!d || !std::isfinite(*d)) return std::nullopt;
  return d;
}

bool esTextoVacio(const Value& v) { return (v.isText() && v.text().empty()) || (v.isBytes() && v.bytesData().empty()); }

// An attribute of the host opening object; a missing one is a damaged project.
const Value& dato(const core::HostObject& o, std::string_view nombre) {
  if (!o.has(nombre)) throw core::FileError("Al hueco de Tarvo le falta el dato «" + std::string(nombre) + "»");
  return o.get(nombre);
}

// A number of the host object stored into a field; UserDataError naming the field and opening.
double numeroDe(const Model& hueco, const core::HostObject& o, std::string_view nombre, const orm::Handle& campo) {
  const Value& v = dato(o, nombre);
  if (auto d = numeroTarvo(v)) return *d;
  throw core::UserDataError("El dato «" + hueco.label(campo) + "» del hueco «" + nombreHueco(hueco) +
                            "» no es un número: '" + core::hostText(v) + "'");
}

// The protection kinds: the opening's side of the link and the protection's own link.
struct Relacion {
  const orm::Handle* enHueco;
  const orm::Handle* hueco;
};
// In the order the conversion hands them over.
constexpr std::array<Relacion, 7> kRelaciones = {{
    {&H::voladizo, &VoladizoCampos::hueco},
    {&H::toldo, &ToldoCampos::hueco},
    {&H::retranqueo, &RetranqueoCampos::hueco},
    {&H::otroElementoControlSolar, &OtroElementoCorrectorSolarCampos::hueco},
    {&H::lamasHorizontales, &LamasHorizontalesCampos::hueco},
    {&H::lamasVerticales, &LamasVerticalesCampos::hueco},
    {&H::lucernario, &LucernarioCampos::hueco},
}};

Model* proteccionDe(const Model& hueco, const orm::Handle& enHueco) {
  if (!hueco.holds(enHueco)) return nullptr;
  const Value v = hueco.value(enHueco);
  return v.isRecord() ? v.recordAs<Model>() : nullptr;
}

// The opening's protection of a kind, made and hung from it when it has none.
template <class T>
Model& proteccionOCrea(Model& hueco, const orm::Handle& enHueco, const orm::Link<FamiliaHueco>& link) {
  if (Model* p = proteccionDe(hueco, enHueco)) return *p;
  T* nueva = orm::make<T>();
  nueva->set(link, orm::as<FamiliaHueco>(&hueco));
  return *nueva;
}

// One guarded step of the protection-list import: a failure ends the step alone and is reported.
template <class F>
void paso(const Model& hueco, const char* que, std::vector<std::string>* problemas, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    if (problemas)
      problemas->push_back("No se ha podido leer " + std::string(que) + " del hueco «" + nombreHueco(hueco) +
                           "»: " + e.what());
  }
}

const Value& posicion(const core::List& lista, std::size_t i) {
  if (i >= lista.size())
    throw core::FileError("La lista de protecciones solares no tiene la posición " + std::to_string(i));
  return lista[i];
}

const core::List& sublista(const core::List& lista, std::size_t i) {
  const Value& v = posicion(lista, i);
  if (!v.isList() && !v.isTuple())
    throw core::FileError("La posición " + std::to_string(i) + " de la lista de protecciones solares no es una lista");
  return v.isList() ? v.list() : v.tuple();
}

double numeroLista(const core::List& lista, std::size_t i) {
  const Value& v = posicion(lista, i);
  if (auto d = numeroTarvo(v)) return *d;
  throw core::UserDataError("el valor '" + core::hostText(v) + "' de la posición " + std::to_string(i) +
                            " no es un número");
}

// Sets three fields of a protection kind from three host values, read first.
template <class T>
void tresValores(Model& hueco, const orm::Handle& enHueco, const orm::Link<FamiliaHueco>& link,
                 const std::array<const orm::Handle*, 3>& campos, const std::array<double, 3>& valores) {
  Model& p = proteccionOCrea<T>(hueco, enHueco, link);
  for (std::size_t k = 0; k < 3; ++k) p.set(*campos[k], valores[k]);
}

// The name of an opening's zone, as the host's `subgrupo`.
Value subgrupo(const FamiliaCerramiento& cerramiento) {
  const Model& c = *orm::recordOf(&cerramiento);
  if (FamiliaZona* zona = c.parent(CerramientoCampos::zona))
    return textoTarvo(orm::recordOf(zona)->getOr(ZonaCampos::nombre, std::string()));
  return textoTarvo(tarvo::kEdificioObjeto);
}

// The one record of a registry matching the criteria, or null. Several of one name in a project
// is the user's data: the lookup's own message, as a user-data error.
template <class T>
Model* unico(const Kwargs& criterios) {
  try {
    return orm::objects<T>().get(criterios);
  } catch (const core::InternalError& e) {
    throw core::UserDataError(e.what());
  }
}

}  // namespace

// --- the modes' own values in the host object ---

void escribeTiposEstimados(const Model& hueco, core::HostObject& objeto, bool conVidrio) {
  // A door, and a window that is all frame, has no glass type for the host.
  const bool vidrio = conVidrio && hueco.at(H::porcMarco) < 100.0;
  objeto.set(tarvo::atributosHueco::kTipoVidrio,
             textoTarvo(vidrio ? hueco.getOr(HuecoEstimadoCampos::tipoVidrio, std::string()) : std::string()));
  const Value marco = hueco.value(conVidrio ? static_cast<const orm::Handle&>(HuecoEstimadoCampos::tipoMarco)
                                            : static_cast<const orm::Handle&>(PuertaEstimadaCampos::tipoMarco));
  objeto.set(tarvo::atributosHueco::kTipoMarco, marco.isText() ? textoTarvo(marco.text()) : marco);
}

void importaValoresConocidos(Model& hueco, const core::HostObject& objeto) {
  using K = HuecoConocidoCampos;
  // The host leaves the glass texts empty for an opening that is all frame.
  const std::pair<std::string_view, const orm::Handle*> vidrio[] = {
      {tarvo::atributosHueco::kUvidrioConocido, &K::UvidrioConocido},
      {tarvo::atributosHueco::kGvidrioConocido, &K::GvidrioConocido}};
  for (const auto& [atributo, h] : vidrio)
    hueco.set(*h, esTextoVacio(dato(objeto, atributo)) ? 0.0 : numeroDe(hueco, objeto, atributo, *h));
  hueco.set(K::UmarcoConocido, numeroDe(hueco, objeto, tarvo::atributosHueco::kUmarcoConocido, K::UmarcoConocido));
}

void escribeValoresConocidos(const Model& hueco, core::HostObject& objeto) {
  using K = HuecoConocidoCampos;
  // The typed values, not the double-window ones: the host applies its own rules.
  const bool vidrio = hueco.at(H::porcMarco) < 100.0;
  objeto.set(tarvo::atributosHueco::kUvidrioConocido,
             vidrio ? numeroTexto(hueco.at(K::UvidrioConocido)) : textoTarvo(""));
  objeto.set(tarvo::atributosHueco::kGvidrioConocido,
             vidrio ? numeroTexto(hueco.at(K::GvidrioConocido)) : textoTarvo(""));
  objeto.set(tarvo::atributosHueco::kUmarcoConocido, numeroTexto(hueco.at(K::UmarcoConocido)));
  tarvo::host().calculoPropiedadesTermicas(objeto);
}

// --- the opening ---

void importarDeTarvo(Model& hueco, const Value& datosOriginalTarvo, std::vector<std::string>* problemas) {
  const bool vacio = datosOriginalTarvo.isNull() || (datosOriginalTarvo.isList() && datosOriginalTarvo.list().empty());
  if (!vacio) hueco.set(H::datosOriginalTarvo, datosOriginalTarvo);
  const Value recordado = hueco.value(H::datosOriginalTarvo);
  if (!recordado.isObject())
    throw core::FileError("El hueco «" + nombreHueco(hueco) + "» no tiene un hueco de Tarvo del que leer");
  const core::HostObject& o = recordado.object();

  hueco.set(H::nombre, dato(o, "descripcion"));
  const Value proyecto(orm::recordOf(hueco.parent(H::proyecto)));
  Model* cerramiento = unico<Cerramiento>({orm::arg(CerramientoCampos::proyecto, proyecto),
                                           orm::arg(CerramientoCampos::nombre, dato(o, "cerramientoAsociado"))});
  hueco.set(H::cerramiento, Value(cerramiento));
  importarDimensiones(hueco, dato(o, tarvo::atributosHueco::kLongitud), dato(o, tarvo::atributosHueco::kAltura),
                      dato(o, tarvo::atributosHueco::kMultiplicador), dato(o, tarvo::atributosHueco::kSuperficie),
                      true);
  hueco.set(H::porcMarco, numeroDe(hueco, o, tarvo::atributosHueco::kPorcMarco, H::porcMarco));
  if (dato(o, "tieneProteccionSolar").truthy())
    importarDeTarvoElementosProteccionSolar(hueco, dato(o, "elementosProteccionSolar"), problemas);
  hueco.set(H::permeabilidad, numeroDe(hueco, o, "permeabilidadValor", H::permeabilidad));
  hueco.set(H::absortividad, numeroDe(hueco, o, "absortividadValor", H::absortividad));
  const Value& patron = dato(o, "patronSombras");
  if (!(patron == Value(kSinPatron)) && core::hostText(patron) != kSinPatron) {
    Model* p = unico<PatronSombra>(
        {orm::arg(PatronSombraCampos::nombre, patron), orm::arg(PatronSombraCampos::proyecto, proyecto)});
    hueco.set(H::patronSombra, Value(p));
  }
  hueco.set(H::tieneDobleVentana, dato(o, "dobleVentana"));
  orm::as<FamiliaHueco>(&hueco)->importarDeTarvoDatosConcretos(o);
}

core::ObjectPtr exportarAAplicacionTarvo(Model& hueco, ExportacionHuecos* exportacion) {
  FamiliaHueco& f = *orm::as<FamiliaHueco>(&hueco);
  const std::string_view clase = f.claseTarvo();
  // The recorded object is written in place only when it is of the opening's own mode, and only
  // once per export: a second opening holding it (a copy) writes into a copy of it.
  const Value recordado = hueco.value(H::datosOriginalTarvo);
  core::ObjectPtr objeto;
  if (tarvo::host().esHuecoTarvo(recordado, clase)) {
    objeto = recordado.objectPtr();
    if (exportacion && std::find(exportacion->escritos.begin(), exportacion->escritos.end(), objeto.get()) !=
                           exportacion->escritos.end())
      objeto = core::deepCopy(recordado).objectPtr();
  } else {
    objeto = clase == tarvo::kHuecoConocidas ? tarvo::host().huecoConocidas(tarvo::host().datosHuecoNuevo())
                                             : tarvo::host().huecoEstimadas(tarvo::host().datosHuecoNuevo());
  }
  if (exportacion) exportacion->escritos.push_back(objeto.get());

  importarDimensiones(hueco, hueco.value(H::longitud), hueco.value(H::altura), hueco.value(H::multiplicador),
                      hueco.value(H::superficie));
  const FamiliaCerramiento& cerramiento = hueco.at(H::cerramiento);
  const Model& c = *orm::recordOf(&cerramiento);
  core::HostObject& o = *objeto;
  o.set("descripcion", textoTarvo(nombreHueco(hueco)));
  o.set("tipo", textoTarvo(c.get(CerramientoCampos::tipo) == "Cubierta" ? "Lucernario" : "Hueco"));
  o.set("superficie", textoTarvo(core::num::fixed(hueco.at(H::superficie), 2)));
  o.set("Uvidrio", f.Uvidrio());
  o.set("Gvidrio", f.Gvidrio());
  o.set("Umarco", f.Umarco());
  o.set("orientacion", textoTarvo(f.orientacion().value_or("")));
  o.set("porcMarco", numeroTexto(hueco.at(H::porcMarco)));
  o.set("correctorFSCTE", correctorFactorSolar(hueco));
  o.set("correctorFSInvierno", correctorFactorSolarInvierno(hueco));
  o.set("correctorFSVerano", correctorFactorSolarVerano(hueco));
  o.set("cerramientoAsociado", textoTarvo(c.getOr(CerramientoCampos::nombre, std::string())));
  o.set("permeabilidadChoice", textoTarvo("Valor conocido"));
  o.set("permeabilidadValor", numeroTexto(hueco.at(H::permeabilidad)));
  o.set("absortividadValor", numeroTexto(hueco.at(H::absortividad)));
  o.set("tieneProteccionSolar", tieneElementosProteccionSolarParaExportacionAAplicacionTarvo(hueco));
  o.set("elementosProteccionSolar",
        exportarAAplicacionTarvoElementosProteccionSolar(hueco, exportacion ? &exportacion->problemas : nullptr));
  const PatronSombra* patron = hueco.parent(H::patronSombra);
  o.set("patronSombras", textoTarvo(patron ? patron->getOr(PatronSombraCampos::nombre, std::string()) : kSinPatron));
  o.set("dobleVentana", hueco.getOr(H::tieneDobleVentana, false));
  // A length or height that is unset or zero is left empty.
  for (const orm::Handle* h :
       {static_cast<const orm::Handle*>(&H::longitud), static_cast<const orm::Handle*>(&H::altura)}) {
    const auto v = hueco.get(static_cast<const orm::Real&>(*h));
    o.set(h->name(), v && *v != 0.0 ? numeroTexto(*v) : textoTarvo(""));
  }
  o.set("multiplicador", numeroTexto(hueco.at(H::multiplicador)));
  o.set("subgrupo", subgrupo(cerramiento));
  f.exportarAAplicacionTarvoDatosConcretos(o);
  return objeto;
}

// --- the solar-protection list ---

void importarDeTarvoElementosProteccionSolar(Model& hueco, const Value& lista, std::vector<std::string>* problemas) {
  if (!lista.isList() && !lista.isTuple())
    throw core::FileError("La lista de protecciones solares del hueco «" + nombreHueco(hueco) + "» no es una lista");
  const core::List& l = lista.isList() ? lista.list() : lista.tuple();
  if (l.size() < 24)
    throw core::FileError("La lista de protecciones solares del hueco «" + nombreHueco(hueco) + "» tiene " +
                          std::to_string(l.size()) + " posiciones y necesita 24");
  std::array<bool, 7> hay{};
  for (std::size_t k = 0; k < hay.size(); ++k) hay[k] = l[17 + k].truthy();

  if (hay[0])
    paso(hueco, "el voladizo", problemas, [&] {
      tresValores<Voladizo>(hueco, H::voladizo, VoladizoCampos::hueco,
                            {&VoladizoCampos::longitud, &VoladizoCampos::distancia, &VoladizoCampos::altura},
                            {numeroLista(l, 0), numeroLista(l, 1), numeroLista(l, 2)});
    });
  if (hay[1])
    paso(hueco, "el retranqueo", problemas, [&] {
      tresValores<Retranqueo>(hueco, H::retranqueo, RetranqueoCampos::hueco,
                              {&RetranqueoCampos::altura, &RetranqueoCampos::anchura, &RetranqueoCampos::profundidad},
                              {numeroLista(l, 3), numeroLista(l, 4), numeroLista(l, 5)});
    });
  if (hay[2])
    paso(hueco, "las lamas horizontales", problemas, [&] {
      const core::List& s = sublista(l, 6);
      tresValores<LamasHorizontales>(hueco, H::lamasHorizontales, LamasHorizontalesCampos::hueco,
                                     {&LamasHorizontalesCampos::angulo, &LamasHorizontalesCampos::transmisividad,
                                      &LamasHorizontalesCampos::reflectividad},
                                     {numeroLista(s, 0), numeroLista(s, 1), numeroLista(s, 2)});
    });
  if (hay[3])
    paso(hueco, "las lamas verticales", problemas, [&] {
      const core::List& s = sublista(l, 7);
      tresValores<LamasVerticales>(hueco, H::lamasVerticales, LamasVerticalesCampos::hueco,
                                   {&LamasVerticalesCampos::angulo, &LamasVerticalesCampos::transmisividad,
                                    &LamasVerticalesCampos::reflectividad},
                                   {numeroLista(s, 0), numeroLista(s, 1), numeroLista(s, 2)});
    });
  if (hay[4]) {
    // Two triplets, "A" then "B"; the one left in its empty form is the usual case, so the awning
    // is reported only when neither gives one.
    bool leido = false;
    std::string fallo;
    for (const auto& [tipo, inicio] : {std::pair{"A", std::size_t{8}}, std::pair{"B", std::size_t{11}}}) {
      try {
        const double angulo = numeroLista(l, inicio);
        const bool opaco = posicion(l, inicio + 1).truthy();
        const bool translucido = posicion(l, inicio + 2).truthy();
        if (!opaco && !translucido) continue;
        Model& toldo = proteccionOCrea<Toldo>(hueco, H::toldo, ToldoCampos::hueco);
        toldo.set(ToldoCampos::angulo, angulo);
        toldo.set(ToldoCampos::tipo, tipo);
        toldo.set(ToldoCampos::tipoTejido, opaco ? "opaco" : "translúcido");
        leido = true;
      } catch (const std::exception& e) {
        if (fallo.empty()) fallo = e.what();
      }
    }
    if (!leido && problemas)
      problemas->push_back("No se ha podido leer el toldo del hueco «" + nombreHueco(hueco) + "»" +
                           (fallo.empty() ? std::string(": no tiene tipo de tejido") : ": " + fallo));
  }
  if (hay[5])
    paso(hueco, "el lucernario", problemas, [&] {
      // Position 14 holds the well's `altura` and 15 its `anchura`, as the export writes them.
      tresValores<Lucernario>(hueco, H::lucernario, LucernarioCampos::hueco,
                              {&LucernarioCampos::altura, &LucernarioCampos::anchura, &LucernarioCampos::profundidad},
                              {numeroLista(l, 14), numeroLista(l, 15), numeroLista(l, 16)});
    });
  if (hay[6])
    paso(hueco, "el otro elemento corrector", problemas, [&] {
      const core::List& s = sublista(l, 24);
      const double invierno = numeroLista(s, 0);
      const double verano = numeroLista(s, 1);
      Model& p = proteccionOCrea<OtroElementoCorrectorSolar>(hueco, H::otroElementoControlSolar,
                                                             OtroElementoCorrectorSolarCampos::hueco);
      p.set(OtroElementoCorrectorSolarCampos::correctorFactorSolarInvierno, invierno);
      p.set(OtroElementoCorrectorSolarCampos::correctorFactorSolarVerano, verano);
    });
}

Value exportarAAplicacionTarvoElementosProteccionSolar(const Model& hueco, std::vector<std::string>* problemas) {
  Value lista = tarvo::host().proteccionesVaciasTarvo();
  core::List& l = lista.list();
  // A protection is written when the opening has it and it is complete; one left out for its
  // data is reported.
  auto valida = [&](const orm::Handle& enHueco, const char* que) -> Model* {
    Model* p = proteccionDe(hueco, enHueco);
    if (!p) return nullptr;
    if (p->esCorrecto()) return p;
    if (problemas)
      problemas->push_back("No se exporta " + std::string(que) + " del hueco «" + nombreHueco(hueco) +
                           "»: sus datos no son correctos");
    return nullptr;
  };
  auto texto = [](const Model& p, const orm::Real& h, double otherwise = 0.0) {
    return numeroTexto(p.getOr(h, otherwise));
  };
  if (familia(hueco).orientacion() != "Techo") {
    if (Model* p = valida(H::voladizo, "el voladizo")) {
      l[0] = texto(*p, VoladizoCampos::longitud);
      l[1] = texto(*p, VoladizoCampos::distancia);
      l[2] = texto(*p, VoladizoCampos::altura);
      l[17] = true;
    }
    if (Model* p = valida(H::retranqueo, "el retranqueo")) {
      l[3] = texto(*p, RetranqueoCampos::altura);
      l[4] = texto(*p, RetranqueoCampos::anchura);
      l[5] = texto(*p, RetranqueoCampos::profundidad);
      l[18] = true;
    }
    // Unset slat fractions read their default, 0.5.
    if (Model* p = valida(H::lamasHorizontales, "las lamas horizontales")) {
      l[6] = Value::makeList({texto(*p, LamasHorizontalesCampos::angulo),
                              texto(*p, LamasHorizontalesCampos::transmisividad, 0.5),
                              texto(*p, LamasHorizontalesCampos::reflectividad, 0.5)});
      l[19] = true;
    }
    if (Model* p = valida(H::lamasVerticales, "las lamas verticales")) {
      l[7] = Value::makeList({texto(*p, LamasVerticalesCampos::angulo),
                              texto(*p, LamasVerticalesCampos::transmisividad, 0.5),
                              texto(*p, LamasVerticalesCampos::reflectividad, 0.5)});
      l[20] = true;
    }
  }
  if (Model* p = valida(H::toldo, "el toldo")) {
    const auto tipo = p->get(ToldoCampos::tipo);
    const std::size_t inicio = tipo == "A" ? 8 : 11;
    const auto tejido = p->get(ToldoCampos::tipoTejido);
    l[inicio] = texto(*p, ToldoCampos::angulo);
    l[inicio + 1] = tejido == "opaco";
    l[inicio + 2] = tejido == "translúcido";
    l[21] = true;
  }
  if (Model* p = valida(H::lucernario, "el lucernario")) {
    l[14] = texto(*p, LucernarioCampos::altura);
    l[15] = texto(*p, LucernarioCampos::anchura);
    l[16] = texto(*p, LucernarioCampos::profundidad);
    l[22] = true;
  }
  if (Model* p = valida(H::otroElementoControlSolar, "el otro elemento corrector")) {
    l[24] = Value::makeList({texto(*p, OtroElementoCorrectorSolarCampos::correctorFactorSolarInvierno),
                             texto(*p, OtroElementoCorrectorSolarCampos::correctorFactorSolarVerano)});
    l[23] = true;
  }
  return lista;
}

// --- copies and conversion ---

Model& duplicarComoHuecoConocido(const Model& hueco, Proyecto* proyecto, FamiliaCerramiento* cerramiento) {
  using K = HuecoConocidoCampos;
  const bool conocido = hueco.isA(orm::info<HuecoConocido>());
  if (!conocido && !hueco.isA(orm::info<PuertaEstimada>()))
    throw core::InternalError(std::string(hueco.className()) +
                              "::duplicar as a known window: only known windows and "
                              "estimated doors");
  Model& nuevo = *orm::make<HuecoConocido>();
  if (conocido) {
    for (const orm::Handle* h :
         {static_cast<const orm::Handle*>(&K::UvidrioConocido), static_cast<const orm::Handle*>(&K::GvidrioConocido),
          static_cast<const orm::Handle*>(&K::UmarcoConocido)})
      nuevo.set(*h, hueco.value(*h));
  } else {
    const FamiliaHueco& f = familia(hueco);
    nuevo.set(K::UvidrioConocido, f.Uvidrio());
    nuevo.set(K::GvidrioConocido, f.Gvidrio());
    nuevo.set(K::UmarcoConocido, f.Umarco());
  }
  nuevo.set(H::proyecto, proyecto ? proyecto : hueco.parent(H::proyecto));
  nuevo.set(H::cerramiento, cerramiento ? cerramiento : hueco.parent(H::cerramiento));
  duplicarHueco(hueco, nuevo);
  // The door's values already hold its double window.
  if (!conocido) nuevo.set(H::tieneDobleVentana, false);
  return nuevo;
}

Model& duplicarComoHuecoConocido(const Model& hueco, const Kwargs& kw) {
  Proyecto* proyecto = nullptr;
  FamiliaCerramiento* cerramiento = nullptr;
  if (const Value* p = argumento(kw, H::proyecto); p && p->isRecord()) proyecto = p->recordAs<Proyecto>();
  if (const Value* c = argumento(kw, H::cerramiento); c && c->isRecord())
    cerramiento = orm::as<FamiliaCerramiento>(c->recordAs<Model>());
  return duplicarComoHuecoConocido(hueco, proyecto, cerramiento);
}

Model& convertirAHuecoConocido(Model& hueco) {
  using K = HuecoConocidoCampos;
  if (!hueco.isA(orm::info<HuecoEstimado>()) && !hueco.isA(orm::info<PuertaEstimada>()))
    throw core::InternalError(std::string(hueco.className()) + "::convertirAHuecoConocido: not an estimated opening");
  const FamiliaHueco& f = familia(hueco);
  // Read before anything is made, so that a failing table leaves no half-made window.
  const double Uvidrio = core::num::pyRound(f.Uvidrio(), 5);
  const double Gvidrio = core::num::pyRound(f.Gvidrio(), 5);
  const double Umarco = core::num::pyRound(f.Umarco(), 5);
  Model& nuevo = *orm::make<HuecoConocido>();
  nuevo.set(H::nombre, hueco.value(H::nombre));
  nuevo.set(K::UvidrioConocido, Uvidrio);
  nuevo.set(K::GvidrioConocido, Gvidrio);
  nuevo.set(K::UmarcoConocido, Umarco);
  for (const orm::Handle* h :
       {static_cast<const orm::Handle*>(&H::proyecto), static_cast<const orm::Handle*>(&H::conjunto),
        static_cast<const orm::Handle*>(&H::cerramiento), static_cast<const orm::Handle*>(&H::superficie),
        static_cast<const orm::Handle*>(&H::longitud), static_cast<const orm::Handle*>(&H::altura),
        static_cast<const orm::Handle*>(&H::multiplicador), static_cast<const orm::Handle*>(&H::porcMarco),
        static_cast<const orm::Handle*>(&H::permeabilidad), static_cast<const orm::Handle*>(&H::absortividad),
        static_cast<const orm::Handle*>(&H::patronSombra)})
    nuevo.set(*h, hueco.value(*h));
  // The double window is inside the stored values now.
  nuevo.set(H::tieneDobleVentana, false);
  for (const orm::Handle* h : {static_cast<const orm::Handle*>(&H::CTE2020_cumpleHE1_ULimite),
                               static_cast<const orm::Handle*>(&H::CTE2020_HE1_ULimite),
                               static_cast<const orm::Handle*>(&H::CTE2020_HE1_modificado),
                               static_cast<const orm::Handle*>(&H::CTE2020_HE1_modificadoPermeabilidad),
                               static_cast<const orm::Handle*>(&H::CTE2020_cumpleHE1_permeabilidadAire),
                               static_cast<const orm::Handle*>(&H::CTE2020_HE1_permeabilidadAireLimite),
                               static_cast<const orm::Handle*>(&H::CTE2020_cumpleHE1_relacionCambioAire),
                               static_cast<const orm::Handle*>(&H::umbralActivacionProteccionSolar),
                               static_cast<const orm::Handle*>(&H::colorPersiana)})
    nuevo.set(*h, hueco.value(*h));
  // The protections are handed over, the same records, each linked to the new window so that
  // none refers to the deleted opening.
  pasaProtecciones(hueco, nuevo);
  hueco.delete_();
  return nuevo;
}

void pasaProtecciones(const Model& hueco, Model& nuevo) {
  for (const Relacion& r : kRelaciones)
    if (Model* p = proteccionDe(hueco, *r.enHueco)) p->set(*r.hueco, Value(static_cast<Model*>(&nuevo)));
}

void borraProteccionesDelHueco(Model& hueco) {
  for (const Relacion& r : kRelaciones) {
    Model* p = proteccionDe(hueco, *r.enHueco);
    if (p && orm::as<FamiliaProteccion>(p)->huecoProtegido() == orm::as<FamiliaHueco>(&hueco)) p->delete_();
  }
}

}  // namespace model
