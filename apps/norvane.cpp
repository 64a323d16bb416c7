// The add-on's main program: opens a host project file, has it rated and prints the building, its
// rating, the project's JSON description and the bundled construction library. norvane [file.tarvo
// [tertiary.tarvo]] (the bundled sample house and tertiary sample when no file is given)
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/numtext.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/envolvente/suelos.hpp"
#include "model/instalaciones/equipos_terciario.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/instalaciones/iluminacion.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "tarvo/standin/bbdd.hpp"
#include "tarvo/standin/host_standin.hpp"
#include "tarvo/standin/huecos_tarvo.hpp"

namespace {

using core::Value;

std::string texto(const Value& v) {
  if (v.isNull()) return "-";
  if (v.isInt()) return core::num::pyStr(v.asReal());
  return core::hostText(v);
}

std::string item(const Value& lista, std::size_t i) {
  return lista.isList() && i < lista.list().size() ? texto(lista.list()[i]) : std::string();
}

std::string cifra(const core::HostObject& r, const std::string& nombre) {
  if (!r.has(nombre) || r.get(nombre).isNull()) return "-";
  return core::num::fixed(r.get(nombre).asReal(), 1);
}

std::string nota(const core::HostObject& r, const std::string& nombre) {
  return r.has(nombre) && r.get(nombre).isText() ? r.get(nombre).text() : "-";
}

void imprimir(const model::Tarvo& t, const std::filesystem::path& archivo) {
  const auto [version, programa] = t.getVersion();
  const Value admin = t.miembro(model::Tarvo::datosAdmin);
  const Value gen = t.miembro(model::Tarvo::datosGen);
  std::cout << "Proyecto: " << archivo.string() << " (Tarvo " << texto(version) << ", " << texto(programa) << ")\n";
  std::cout << "Edificio: " << item(admin, 0) << ", " << item(admin, 1) << ", " << item(admin, 2) << " ("
            << item(admin, 3) << ")\n";
  std::cout << "Zona climática HE1 " << item(gen, 4) << ", HE4 " << item(gen, 5) << "; superficie útil " << item(gen, 6)
            << " m²; " << item(gen, 8) << " plantas; año de construcción " << item(gen, 19) << "\n";
  std::cout << "Envolvente: cerramientos opacos " << t.listadoCerramientos().list().size() << ", huecos "
            << t.listadoHuecos().list().size() << ", puentes térmicos " << t.listadoPuentesTermicos().list().size()
            << "\n";
  std::size_t generadores = 0;
  for (std::size_t g = 0; g < 6; ++g) generadores += t.posicion(model::Tarvo::datosInstalaciones, g).list().size();
  std::cout << "Generadores: " << generadores << "\n\n";

  const Value edificio = t.miembro(model::Tarvo::datosEdificio);
  if (!t.getCasoValido()) {
    std::cout << "El edificio no se ha podido calificar.\n";
    for (const char* m : {"mensajeError", "mensajeAviso"})
      if (edificio.object().has(m) && !texto(edificio.object().get(m)).empty())
        std::cout << texto(edificio.object().get(m)) << "\n";
    return;
  }
  const core::HostObject& r = t.resultados().object();
  std::cout << "Calificación energética (aproximación propia del cálculo del programa anfitrión)\n";
  struct Fila {
    const char* etiqueta;
    const char* cifra;
    const char* unidad;
    const char* nota;
  };
  const Fila filas[] = {
      {"Demanda de calefacción", "ddaBrutaCal", "kWh/m² año", "ddaBrutaCal_nota"},
      {"Demanda de refrigeración", "ddaBrutaRef", "kWh/m² año", "ddaBrutaRef_nota"},
      {"Energía final", "enFinal", "kWh/m² año", nullptr},
      {"Energía primaria no renovable", "enPrimNoRen", "kWh/m² año", "enPrimNoRen_nota"},
      {"Emisiones de CO2", "emisiones", "kg CO2/m² año", "emisiones_nota"},
  };
  for (const Fila& f : filas) {
    std::ostringstream linea;
    linea << "  " << std::left << std::setw(32) << f.etiqueta << std::right << std::setw(8) << cifra(r, f.cifra) << " "
          << std::left << std::setw(20) << f.unidad;
    if (f.nota) linea << "clase " << nota(r, f.nota);
    std::cout << linea.str() << "\n";
  }
}

// An opaque element of the host's rows as a record, where the project holds none of its name yet:
// only what its openings need (name, kind, orientation).
void elementosDeLosHuecos(model::Proyecto& proyecto, const model::Tarvo& t) {
  for (const Value& fila : t.listadoCerramientos().list()) {
    if (!fila.isList() || fila.list().size() < 6) continue;
    const Value& nombre = fila.list()[0];
    const Value criterioProyecto(static_cast<orm::Model*>(&proyecto));
    if (orm::objects<model::Cerramiento>().get(
            {orm::arg(model::Cerramiento::proyecto, criterioProyecto), orm::arg(model::Cerramiento::nombre, nombre)}))
      continue;
    const std::string tipo = core::hostText(fila.list()[1]);
    orm::Model* e = nullptr;
    if (tipo == "Fachada")
      e = orm::make<model::FachadaExteriorConocida>();
    else if (tipo == "Cubierta")
      e = orm::make<model::CubiertaExteriorConocida>();
    if (!e) continue;
    e->set(model::Cerramiento::proyecto, &proyecto);
    e->set(model::Cerramiento::nombre, core::hostText(nombre));
    e->set(model::Cerramiento::orientacion, core::hostText(fila.list()[5]));
  }
}

std::string veredicto(const Value& cumple) {
  return cumple.isNull() ? "exento" : cumple.truthy() ? "cumple" : "no cumple";
}

// The openings read from the host objects through the model: each one's transmittance, summer
// solar factor, solar correctors and CTE 2020 HE1 verdicts.
void imprimirHuecos(model::Proyecto& proyecto, const model::Tarvo& t) {
  using H = model::Hueco;
  if (proyecto.value(model::Proyecto::HE1).isNull())
    proyecto.set(model::Proyecto::HE1, core::hostText(t.posicion(model::Tarvo::datosGen, 4)));
  elementosDeLosHuecos(proyecto, t);
  std::cout << "\nHuecos (U en W/m²K; correctores CTE/invierno/verano; HE1 2020)\n";
  for (const Value& objeto : t.listadoHuecos().list()) {
    // The variant the host object's kind gives: an estimated one all frame is a door.
    model::Hueco* hueco = nullptr;
    if (tarvo::esHuecoTarvo(objeto, tarvo::kHuecoEstimadas)) {
      const auto porcMarco = core::num::parseReal(core::hostText(objeto.object().get(H::porcMarco.name())));
      const bool puerta = porcMarco == 100.0;
      hueco = puerta ? orm::make<model::PuertaEstimada>() : orm::make<model::HuecoEstimado>();
    } else {
      hueco = orm::make<model::HuecoConocido>();
    }
    hueco->set(H::proyecto, &proyecto);
    try {
      hueco->importarDeTarvo(objeto);
      std::cout << "  " << hueco->getOr(H::nombre, std::string()) << " (" << hueco->className() << ", "
                << hueco->orientacion().value_or("-") << "): U " << core::num::fixed(hueco->Uhueco(), 2);
      std::cout << ", factor solar de verano " << core::num::fixed(hueco->factorSolarHuecoVerano(), 3)
                << ", correctores " << core::num::fixed(hueco->correctorFactorSolar(), 2) << "/"
                << core::num::fixed(hueco->correctorFactorSolarInvierno(), 2) << "/"
                << core::num::fixed(hueco->correctorFactorSolarVerano(), 2);
      hueco->calculoCumple_CTE2020_HE1_Ulimite();
      hueco->calculoCumple_CTE2020_HE1_permeabilidadAire();
      std::cout << "; U límite " << texto(hueco->value(H::CTE2020_HE1_ULimite)) << " "
                << veredicto(hueco->value(H::CTE2020_cumpleHE1_ULimite)) << ", permeabilidad límite "
                << texto(hueco->value(H::CTE2020_HE1_permeabilidadAireLimite)) << " "
                << veredicto(hueco->value(H::CTE2020_cumpleHE1_permeabilidadAire)) << "\n";
    } catch (const core::Error& e) {
      std::cout << " — " << e.what() << "\n";
    }
  }
}

using model::filas::mismaCelda;

// Every position where the row written back differs from the row read, with both values.
void posicionesQueCambian(std::ostream& detalle, const Value& fila, const Value& escrita) {
  const std::size_t n = std::max(fila.items().size(), escrita.items().size());
  for (std::size_t i = 0; i < n; ++i) {
    const Value antes = i < fila.items().size() ? fila.items()[i] : Value();
    const Value despues = i < escrita.items().size() ? escrita.items()[i] : Value();
    if (!mismaCelda(antes, despues))
      detalle << "    posición " << i << ": " << core::toRepr(antes) << " -> " << core::toRepr(despues) << "\n";
  }
}

// Host rows read into records and written back, and what did not come back as it was.
struct RevisionFilas {
  std::size_t leidas = 0, cambian = 0, sinClase = 0;
  std::ostringstream detalle;

  // Reads `fila` into a new record of `clase` (none: no class reads it) of the project through
  // `importar`, writes it back and notes every position that changed. `tras`, when given, runs on
  // the record once written back. A row the records cannot take is reported with the others and
  // the rest still go through.
  void revisar(model::Proyecto& proyecto, const Value& fila, const orm::ClassInfo* clase,
               const std::function<void(orm::Model&)>& importar, const std::function<void(orm::Model&)>& tras = {}) {
    if (!clase) {
      ++sinClase;
      return;
    }
    orm::Model* r = clase->construct({orm::arg(model::Instalacion::proyecto, Value(&proyecto))});
    ++leidas;
    Value escrita;
    try {
      importar(*r);
      // Every class a row stands for is an installation kind.
      escrita = static_cast<model::Instalacion*>(r)->exportarAAplicacionTarvo();
      if (tras) tras(*r);
    } catch (const core::UserDataError& e) {
      ++cambian;
      detalle << "  " << item(fila, 0) << " (" << clase->name() << "): " << e.what() << "\n";
      return;
    }
    if (mismaCelda(fila, escrita)) return;
    ++cambian;
    detalle << "  " << item(fila, 0) << " (" << clase->name() << "):\n";
    posicionesQueCambian(detalle, fila, escrita);
  }

  // The tally after `titulo`, the rows no class reads after `sinClaseTexto`, then the rows changed.
  void imprimir(std::string_view titulo, std::string_view sinClaseTexto) const {
    std::cout << titulo << leidas << "; cambian: " << cambian;
    if (sinClase) std::cout << sinClaseTexto << sinClase;
    std::cout << "\n" << detalle.str();
  }
};

// The generators of the host's installation groups read into records and written back: every row
// that does not come back as it was is shown, position by position.
void revisarFilasInstalaciones(model::Proyecto& proyecto) {
  const model::Tarvo& t = proyecto.tarvo();
  proyecto.set(model::Proyecto::superficie, model::flotante(t.posicion(model::Tarvo::datosGen, 6)));  // the useful area
  RevisionFilas revision;
  for (std::size_t g = 0; g < 6; ++g) {
    for (const Value& fila : t.posicion(model::Tarvo::datosInstalaciones, g).list())
      revision.revisar(proyecto, fila, model::claseDeFilaInstalacion(g, fila),
                       [&](orm::Model& r) { static_cast<model::EquipoGeneracion&>(r).importarDeTarvo(fila); });
  }
  revision.imprimir("\nFilas de generadores leídas y escritas de nuevo: ", "; sin clase que las lea aún: ");
}

// The lighting, primary-air, fan, pump and cooling-tower rows of the host's groups 7 to 11 read into
// records and written back, each equipment with its yearly consumption; every row that does not come
// back as it was is shown, position by position.
void revisarFilasEquipos(model::Proyecto& proyecto) {
  const model::Tarvo& t = proyecto.tarvo();
  // What the part-load consumptions ask of the project: its HE1 zone and, in a tertiary building,
  // its use profile.
  proyecto.set(model::Proyecto::HE1, core::hostText(t.posicion(model::Tarvo::datosGen, 4)));
  if (proyecto.value(model::Proyecto::programa) != Value("Residencial"))
    proyecto.set(model::Proyecto::perfilDeUso, core::hostText(t.posicion(model::Tarvo::datosGen, 1)));
  RevisionFilas revision;
  std::ostringstream consumos;
  for (const Value& fila : t.posicion(model::Tarvo::datosInstalaciones, 7).list())
    revision.revisar(
        proyecto, fila, model::claseDeFilaInstalacion(7, fila),
        [&](orm::Model& r) { static_cast<model::Iluminacion&>(r).importarDeTarvo(fila); });
  for (const Value& fila : t.posicion(model::Tarvo::datosInstalaciones, 8).list())
    revision.revisar(proyecto, fila, model::claseDeFilaInstalacion(8, fila),
                     [&](orm::Model& r) { static_cast<model::AirePrimario&>(r).importarDeTarvo(fila); });
  for (std::size_t g = 9; g < 12; ++g) {
    for (const Value& fila : t.posicion(model::Tarvo::datosInstalaciones, g).list()) {
      const orm::ClassInfo* clase = model::claseDeFilaInstalacion(g, fila);
      revision.revisar(
          proyecto, fila, clase,
          [&](orm::Model& r) { static_cast<model::EquipoElectricoGranTerciario&>(r).importarDeTarvo(fila); },
          [&](orm::Model& r) {
            const std::optional<double> kWh = static_cast<model::EquipoElectricoGranTerciario&>(r).consumoKWh();
            consumos << "  " << item(fila, 0) << " (" << clase->name()
                     << "): " << (kWh ? core::toText(Value(*kWh)) : "None") << " kWh\n";
          });
    }
  }
  revision.imprimir("\nFilas de iluminación, aire primario, ventiladores, bombas y torres leídas y escritas de nuevo: ",
                    "; sin clase que las lea: ");
  if (!consumos.str().empty()) std::cout << "Consumo anual de los equipos:\n" << consumos.str();
}

// The tertiary sample (or the tertiary file given): its lighting, primary air and equipment rows
// read into records of a project of their own and written back.
void revisarTerciario(const std::filesystem::path& archivo) {
  auto* proyecto = orm::make<model::Proyecto>();
  proyecto->tarvo().importarDeArchivo(archivo);
  proyecto->importarDeTarvoVersion();
  std::cout << "\nProyecto terciario: " << archivo.string() << "\n";
  revisarFilasEquipos(*proyecto);
}

// The opaque elements of the project, each read from its host row by the element's own class: its
// definition mode, U, mass per m² and HE1 verdict, where its mode gives them.
void imprimirCerramientos(model::Proyecto& proyecto) {
  std::cout << "\nCerramientos opacos\n";
  // The base-case import does not read the general data yet: the building code in force and the HE1
  // zone are taken from the host's general data (positions 0 and 4), as that reading will.
  const Value gen = proyecto.tarvo().miembro(model::Tarvo::datosGen);
  model::DatosGenerales& generales = *proyecto.related(model::Proyecto::datosGenerales);
  if (generales.value(model::DatosGenerales::normativaVigente).isNull())
    generales.set(model::DatosGenerales::normativaVigente, model::convierteAUnicode(gen.list().at(0)));
  if (proyecto.value(model::Proyecto::HE1).isNull())
    proyecto.set(model::Proyecto::HE1, model::convierteAUnicode(gen.list().at(4)));
  for (const Value& fila : proyecto.tarvo().listadoCerramientos().items()) {
    const std::string nombre = item(fila, 0);
    const orm::ClassInfo* clase = model::claseCerramientoTarvo(fila);
    if (!clase) {
      std::cout << "  " << nombre << ": su familia lee su propia fila\n";
      continue;
    }
    orm::Model* r = clase->construct({orm::arg(model::Cerramiento::proyecto, &proyecto)});
    auto* elemento = orm::as<model::Cerramiento>(r);
    // A row the record cannot take is reported and the others still go through.
    try {
      elemento->importarDeTarvo(fila);
    } catch (const core::Error& e) {
      std::cout << "  " << nombre << ": " << e.what() << "\n";
      r->delete_();
      continue;
    }
    const std::string modo = r->getOr(model::Cerramiento::modoDefinicionU, std::string());
    std::cout << "  " << nombre << " (" << r->cls().name() << "): " << modo;
    if (r->isA(orm::info<model::CerramientoConocido>()) && r->value(model::Cerramiento::definidoPorCapas).truthy())
      std::cout << " por capas («"
                << texto(r->at(model::Cerramiento::sistemaConstructivo).value(model::SistemaConstructivo::nombre))
                << "»)";
    // An estimated element's U and mass come from its family's own estimate; a family without one
    // says so, and the others still go through.
    std::optional<double> U, masa;
    try {
      U = elemento->UWm2K();
      masa = elemento->masaKgM2();
    } catch (const core::Error& e) {
      std::cout << ": " << e.what() << "\n";
      continue;
    }
    std::cout << ", U " << (U ? core::num::fixed(*U, 2) : "-") << " W/m²K, "
              << (masa ? core::num::fixed(*masa, 2) : "-") << " kg/m²";
    elemento->calculoCumple_CTE2020_HE1_Ulimite();
    const Value cumple = r->value(model::Cerramiento::CTE2020_cumpleHE1_ULimite);
    std::cout << ", HE1 "
              << (cumple.isNull()   ? "-"
                  : cumple.truthy() ? "cumple"
                                    : "no cumple")
              << " (U límite " << texto(r->value(model::Cerramiento::CTE2020_HE1_ULimite)) << ")\n";
  }
}

// The building's administrative data read from the host's row by its record.
void imprimirDatosAdministrativos(model::Proyecto& proyecto) {
  using A = model::DatosAdministrativos;
  model::DatosAdministrativos& admin = *proyecto.related(model::Proyecto::datosAdministrativos);
  admin.set(A::datosOriginalTarvo, proyecto.tarvo().miembro(model::Tarvo::datosAdmin));
  std::cout << "\nDatos administrativos\n";
  try {
    admin.importarDeTarvo();
  } catch (const core::Error& e) {
    std::cout << "  " << e.what() << "\n";
    return;
  }
  std::cout << "  Edificio: " << texto(admin.value(A::nombre)) << "; dirección: " << texto(admin.value(A::direccion))
            << "; código postal: " << texto(admin.value(A::codigoPostal)) << "\n  Referencias catastrales:";
  const Value referencias = admin.value(A::listadoReferenciasCatastrales);
  if (!referencias.isList() || referencias.list().empty()) std::cout << " -";
  if (referencias.isList())
    for (const Value& r : referencias.list()) std::cout << " " << texto(r);
  std::cout << "\n";
}

// The thermal bridges of the host's rows, each read by its record and joined to the opaque element
// of its name; ψ × length is what the bridge adds to the envelope's heat loss.
void imprimirPuentesTermicos(model::Proyecto& proyecto) {
  using T = model::PuenteTermico;
  std::cout << "\nPuentes térmicos (ψ en W/mK, longitud en m, ψ·L en W/K)\n";
  double total = 0.0;
  // A row the records cannot take is reported, leaves no bridge, and the others still go through.
  std::vector<std::string> problemas;
  for (model::PuenteTermico* puente : model::puentes::importarDeTarvoPuentesTermicos(proyecto, &problemas)) {
    const double psi = puente->at(T::transmitanciaTermicaLineal), longitud = puente->at(T::longitud);
    total += psi * longitud;
    std::cout << "  " << texto(puente->value(T::nombre)) << " (" << texto(puente->value(T::tipo)) << ", "
              << texto(puente->at(T::cerramiento).value(model::Cerramiento::nombre)) << "): ψ "
              << core::num::fixed(psi, 2) << ", L " << core::num::fixed(longitud, 2) << ", ψ·L "
              << core::num::fixed(psi * longitud, 2) << "\n";
  }
  for (const std::string& p : problemas) std::cout << "  " << p << "\n";
  std::cout << "  Total ψ·L: " << core::num::fixed(total, 2) << " W/K\n";
}

// The bundled construction library: its walls, with the transmittance each gives from its layers.
void imprimirBiblioteca(const std::filesystem::path& script) {
  const std::filesystem::path baseDatos =
      std::filesystem::temp_directory_path() / ("norvane-bbdd-" + std::to_string(::getpid()) + ".dat");
  std::filesystem::remove(baseDatos);
  struct Borrar {
    std::filesystem::path p;
    ~Borrar() {
      std::error_code ec;
      std::filesystem::remove(p, ec);
    }
  } borrar{baseDatos};
  tarvo::crearBaseDatosDesdeScript(baseDatos, script);
  for (const orm::ClassInfo* cls : {&orm::info<model::GrupoMaterial>(), &orm::info<model::Material>(),
                                    &orm::info<model::CerramientoBD>(), &orm::info<model::Compone>()}) {
    cls->assignSetting(orm::setting::rutaBaseDatos, baseDatos.string());
  }
  model::cargaTablaDesdeBBDD<model::Material>();
  model::cargaTablaDesdeBBDD<model::CerramientoBD>();
  model::cargaTablaDesdeBBDD<model::Compone>();
  const auto materiales = orm::objects<model::Material>().all();
  const auto muros = orm::objects<model::CerramientoBD>().all();
  const auto capas = orm::objects<model::Compone>().all();
  std::cout << "\nBiblioteca de construcción (" << script.filename().string() << "): " << materiales->size()
            << " materiales, " << muros->size() << " cerramientos\n";
  for (const orm::Model* muro : *muros) {
    // Its layers in their order, each the library material of that name.
    std::vector<const orm::Model*> filas;
    for (const orm::Model* capa : *capas)
      if (capa->value(model::Compone::name_cerr) == muro->value(model::CerramientoBD::nombre)) filas.push_back(capa);
    std::sort(filas.begin(), filas.end(), [](const orm::Model* a, const orm::Model* b) {
      return a->at(model::Compone::orden) < b->at(model::Compone::orden);
    });
    auto* sistema = orm::make<model::SistemaConstructivo>();
    for (const orm::Model* fila : filas) {
      for (orm::Model* material : *materiales) {
        if (material->value(model::Material::nombre) != fila->value(model::Compone::name_mat)) continue;
        sistema->incorporaMaterial(material);
        const std::size_t capa = sistema->materiales().list().size();
        sistema->set(*model::SistemaConstructivo::espesoresMaterial.at(capa - 1), fila->value(model::Compone::espesor));
        break;
      }
    }
    // The library states U with both surface resistances (0.17 m²K/W in all).
    const std::string deCapas = filas.empty() ? "-" : core::num::fixed(1.0 / (1.0 / sistema->U() + 0.17), 3);
    std::cout << "  " << texto(muro->value(model::CerramientoBD::nombre)) << ": U "
              << texto(muro->value(model::CerramientoBD::transmitanciaTermica)) << " W/m²K (de sus " << filas.size()
              << " capas: " << deCapas << ")\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 3) {
    std::cerr << "uso: " << argv[0] << " [archivo.tarvo [terciario.tarvo]]\n";
    return 2;
  }
  const std::filesystem::path archivo =
      argc == 2 ? std::filesystem::path(argv[1]) : std::filesystem::path(NV_DATA_DIR) / "muestra.tarvo";
  // The add-on on its own, outside the host: the stand-in host, without a main window.
  tarvo::standin::Host host;
  tarvo::setHost(&host);
  // The file being read, for the message of a failure: the tertiary file once its turn comes.
  std::filesystem::path enCurso = archivo;
  try {
    model::loadModels();
    auto* proyecto = orm::make<model::Proyecto>();
    model::Tarvo& t = proyecto->tarvo();
    t.importarDeArchivo(archivo);
    t.calculoCalificacion();
    imprimir(t, archivo);
    proyecto->importarDeTarvoVersion();
    imprimirCerramientos(*proyecto);
    imprimirPuentesTermicos(*proyecto);
    imprimirDatosAdministrativos(*proyecto);
    imprimirHuecos(*proyecto, t);
    std::cout << "\nDescripción del proyecto (JSON):\n" << model::textoDescripcionJson(*proyecto) << "\n";
    revisarFilasInstalaciones(*proyecto);
    revisarFilasEquipos(*proyecto);
    // The small tertiary sample goes with the sample house; a second file is read the same way.
    if (argc != 2) {
      enCurso = argc == 3 ? std::filesystem::path(argv[2]) : std::filesystem::path(NV_DATA_DIR) / "terciario.tarvo";
      revisarTerciario(enCurso);
      enCurso = archivo;
    }
    imprimirBiblioteca(std::filesystem::path(NV_DATA_DIR) / "biblioteca.sql");
  } catch (const std::exception& e) {
    std::cerr << "No se ha podido abrir el proyecto " << enCurso.string() << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
