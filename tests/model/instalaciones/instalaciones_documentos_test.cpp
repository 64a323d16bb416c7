// The installations in the exchange-document pair as a whole: every class and mode written, read
// into a fresh project and written again the same, and the readers refusing what the writers would.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "error_esperado.hpp"
#include "instalaciones_fixture.hpp"
#include "model/instalaciones/efecto_joule.hpp"
#include "model/instalaciones/equipos_terciario.hpp"
#include "model/instalaciones/equipos_terciario_documentos.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/instalaciones/generadores_documentos.hpp"
#include "model/instalaciones/iluminacion.hpp"
#include "model/instalaciones/iluminacion_documentos.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/contexto_importacion.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"
#include "support/estado_registro.hpp"

namespace modeltest {
namespace {

using namespace model;
using core::xml::Element;

using IC = Instalacion;
using EG = EquipoGeneracion;
using D = DepositoAcumulacion;
using L = Iluminacion;
using A = AirePrimario;
using EEGT = EquipoElectricoGranTerciario;

// Owned copies of the two namespaces, declared as the default xmlns of the roots that escribir
// builds. leer asks for generator elements by the gbXML namespace, so the root has to declare it.
const std::string kG = std::string(kNamespaceGbXML);
const std::string kD = std::string(kNamespaceQuenta);

// The two documents travel together because a generator or a lighting is written partly in each.
// The struct holds its elements by value, so a copy can be edited without touching the pair it
// came from, which is what comparable relies on.
struct Par {
  Element gbxml;
  Element quenta;
};

// Every installation of the project written as its kind's writers write it: the generators of the
// shared export first, then the rest in the project's order. The documents are read back from
// their text, as from a file.
Par escribir(Proyecto& proyecto) {
  Element g("gbXML", {{"xmlns", kG}});
  Element q("Quentaxml", {{"xmlns", kD}});
  // A reference to the element held inside q, so whatever the writers append here is in q when it
  // is serialized at the end. Tarvo is the root's first child, and the refusal test reaches the
  // records through child(0) for that reason.
  Element& tarvo = q.append("Tarvo");
  generadores_documentos::IdsDocumentos ids;
  generadores_documentos::exportarGeneradores(proyecto, tarvo, g, ids);
  // The shared export reports a generator it could not write in this project value, not by
  // throwing. Without this check the loss would only show later as a missing record. ADD_FAILURE
  // is used because the fatal assertions return from the function and need it to be void, while
  // this one returns a Par.
  const Value errores = proyecto.value(Proyecto::erroresExportacion);
  if (errores.isList() && !errores.list().empty()) ADD_FAILURE() << "the export set a generator aside";
  // Records are appended in the order the project lists them, and the document-order test depends
  // on it. The casts pick the writers by kind, so an installation of a kind with no branch here
  // would be written nowhere: a new kind needs its own branch.
  for (Instalacion* i : proyecto.related(Proyecto::instalaciones)) {
    if (auto* gen = dynamic_cast<EquipoGeneracion*>(i)) {
      // These were already written by exportarGeneradores above. Without the skip they would
      // appear twice in the pair and be read back as two records.
      if (gen->modo()->documentos) continue;
      gen->exportarAXML(tarvo);
      gen->exportarAGbXML(g);
    } else if (auto* luz = dynamic_cast<Iluminacion*>(i)) {
      luz->exportarAXML(tarvo);
      luz->exportarAGbXML(g);
    } else if (auto* aire = dynamic_cast<AirePrimario*>(i)) {
      // Primary air, and the fans, pumps and towers below, go into the Quenta document only, while
      // generators and lighting write to both.
      aire->exportarAXML(tarvo);
    } else if (auto* equipo = dynamic_cast<EEGT*>(i)) {
      exportarEquipoAXML(tarvo, *equipo);
    }
  }
  return {core::xml::parse(core::xml::serialize(g)), core::xml::parse(core::xml::serialize(q))};
}

// Every installation reader over the pair, as one all-or-nothing reading.
void leer(ContextoImportacion& ctx) {
  ctx.todoONada([&] {
    // Each equipment element is offered to the shared generator reader first. A false answer means
    // it did not take the element, which then goes to the Joule-effect reader; the order of the
    // two decides who gets the first say.
    for (const Element* e : documentos::descendientes(ctx.raizGbXML(), kNamespaceGbXML, "HydronicLoopEquipment"))
      if (!generadores_documentos::importarGenerador(ctx, *e)) efectoJoule::importarGenerador(ctx, *e);
    // From here on the readers take the whole context instead of one element, and find their own
    // records in it.
    generadores_documentos::importarRendimientosConstantes(ctx);
    importarIluminaciones(ctx);
    importarAiresPrimarios(ctx);
    importarEquiposDesdeQuenta(ctx);
  });
  ctx.confirmar();
}

// Both documents as one text, the ids (registry numbers) replaced by their order of first
// appearance: a record read into a fresh project has numbers of its own.
std::string comparable(Par par) {
  // Maps each id found to its replacement. One map serves both documents, so an id that names the
  // same record in the two gets the same replacement, and a link broken between them still shows
  // as a difference.
  std::map<std::string, std::string> nuevos;
  const std::function<void(Element&)> renombra = [&](Element& e) {
    if (const auto id = e.attribute("id")) {
      // The size is read before the insertion, so numbering starts at 0. try_emplace keeps an
      // entry that already exists: ids 41, 42, 41 become #0, #1, #0. Only the id attribute is
      // replaced; an id quoted in a text or in another attribute is compared as written.
      auto [it, nuevo] = nuevos.try_emplace(*id, "#" + std::to_string(nuevos.size()));
      e.setAttribute("id", it->second);
    }
    // The element is renamed before its children, which makes the numbering follow document order.
    // Two pairs with the same structure therefore get the same numbers.
    for (std::size_t k = 0; k < e.childCount(); ++k) renombra(e.child(k));
  };
  // The gbXML document goes first in both pairs being compared. Swapping these two calls would
  // change the numbers but not the outcome, as long as every pair is treated alike.
  renombra(par.gbxml);
  renombra(par.quenta);
  return core::xml::serialize(par.gbxml) + "\n" + core::xml::serialize(par.quenta);
}

// What the import carries of a record: each declared member by name but its owners and host row,
// the zone by its name, a failing computed value by its message; the tank the same way.
std::string valores(const orm::Model& r) {
  // Names left out because the original and the record read belong to different projects or have
  // different surroundings. They are matched as plain text against the declared names, so a
  // renamed member has to be renamed here too. The zone is left out here and added back by name
  // below.
  static const std::vector<std::string> kFuera = {"proyecto", "medida",        "zona",       "datosOriginalTarvo",
                                                  "padre",    "proyectoPadre", "resultados", "equipoGeneracion"};
  std::string out(r.className());
  for (const std::string& nombre : r.cls().declaredNames()) {
    if (std::find(kFuera.begin(), kFuera.end(), nombre) != kFuera.end()) continue;
    std::string texto;
    // Reading a value may run a computation, and that may fail for lack of data. The message then
    // stands in for the value, so the original and the copy must fail in the same way to be equal,
    // and one failing member does not stop the comparison of the rest.
    try {
      const Value v = r.value(nombre);
      // A linked record is a different object in each project, so only its presence is compared.
      // An unset value still gets its line, which makes a member filled in or lost by the reader
      // visible.
      texto = v.isRecord() ? std::string("<registro>") : core::toRepr(v);
    } catch (const core::Error& e) {
      texto = std::string("!") + e.what();
    }
    out += "\n" + nombre + "=" + texto;
  }
  // Both projects come from nuevoProyecto and hold a zone of the same name, so the name is enough
  // to compare. A record without a zone adds no line, and a zone lost in the documents shows as a
  // missing one.
  if (const auto* i = dynamic_cast<const Instalacion*>(&r))
    if (const orm::Model* z = i->parent(IC::zona)) out += "\nzona=" + core::toRepr(z->value(Zona::nombre));
  // The tank is appended by calling this same function on it. A generator without a tank adds
  // nothing, so a tank dropped or invented by the reader changes the text.
  if (const auto* g = dynamic_cast<const EquipoGeneracion*>(&r))
    if (const DepositoAcumulacion* d = g->deposito()) out += "\n" + valores(*d);
  return out;
}

// Holds the project that the refusal tests read into. The round trip does not use it as source or
// destination: it makes its own two projects for each case, so the cases cannot affect one
// another.
class InstalacionesDocumentosTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    proyecto = nuevoProyecto();
    // front() needs a list that is not empty, which holds because nuevoProyecto adds a zone to
    // each project it makes.
    zona = proyecto->related(Proyecto::zonas).front();
  }
  // A project with the climate, use and zone every kind's writers may ask for.
  static Proyecto* nuevoProyecto() {
    auto* p = orm::make<Proyecto>();
    p->set(Proyecto::HE1, "D3");
    p->set(Proyecto::programa, "Residencial");
    p->set(Proyecto::perfilDeUso, "");
    p->set(Proyecto::superficie, 200.0);
    zonaDe(p, "Planta baja", 100.0);
    return p;
  }
  Proyecto* proyecto = nullptr;
  Zona* zona = nullptr;
};

// A record of the class, in the project, with the values given. The type is given once the record
// is made, as the user gives it: some modes fix one at construction (the constant-efficiency type,
// the Joule-effect type) that a kind's type replaces.
orm::Model* de(const orm::ClassInfo& clase, Proyecto* p, orm::Kwargs kw) {
  // The project is added here so that no case has to name it. kw is this function's own copy, so
  // adding to it and erasing from it do not reach the caller.
  kw.push_back(orm::arg(IC::proyecto, p));
  const auto tipo = std::find_if(kw.begin(), kw.end(), [](const auto& a) { return a.first == IC::tipo.name(); });
  std::optional<Value> valorTipo;
  if (tipo != kw.end()) {
    // The value has to be copied out before the erase, which invalidates the iterator. The
    // optional keeps "no type given" apart from a type given with an empty value.
    valorTipo = tipo->second;
    kw.erase(tipo);
  }
  orm::Model* r = clase.construct(std::move(kw));
  // Without a type argument the record keeps whatever its construction fixed. The Joule-effect,
  // constant-efficiency and curve pump cases count on that.
  if (valorTipo) r->set(IC::tipo, *valorTipo);
  return r;
}

// A null zone leaves the record without one. The refusal tests pass nullptr to build records that
// belong to no zone.
void enZona(orm::Model& r, Zona* z) {
  if (z) r.set(IC::zona, Value(static_cast<orm::Model*>(z)));
}

// The link is set from the tank's side, so the generator must exist before its tank. valores later
// finds the tank through the generator's deposito().
void tanque(orm::Model& g, const orm::ClassInfo& clase, orm::Kwargs kw) {
  orm::Model* d = clase.construct(std::move(kw));
  d->set(D::equipoGeneracion, Value(&g));
}

// The name is both the label in a failure trace and the key caso() looks up, so renaming a case
// means renaming it in the tests that ask for it. crea must add exactly one installation to the
// project, since the round trip expects to read one, and the zone it receives may be null.
struct Caso {
  const char* que;
  std::function<orm::Model*(Proyecto*, Zona*)> crea;
};

// A case added here is covered by the round trip with no further change. Some cases take the zone
// and others ignore it, so records with and without a zone are both exercised. Several names and
// values are also quoted in the refusal messages further down.
const Caso kCasos[] = {
    {"estimated boiler, heating",
     [](Proyecto* p, Zona* z) {
       // Only the heating coverage is given. The other two are compared all the same, so a reader
       // that filled them in with something the original does not hold would fail the test.
       auto* g = de(orm::info<CalderaEstimada>(), p,
                    {orm::arg(IC::nombre, "Caldera"), orm::arg(EG::servicioCal, true),
                     orm::arg(EG::tipo, "Caldera Estándar"), orm::arg(EG::combustible, "Gas Natural"),
                     orm::arg(EG::potencia, 24.0), orm::arg(EG::Bcomb, 0.3), orm::arg(EG::rendCombustion, 90.0),
                     orm::arg(EG::estadoCaldera, "Bien aislada"), orm::arg(EG::supCal, 90.0)});
       enZona(*g, z);
       return g;
     }},
    {"estimated boiler, heating and hot water, estimated tank",
     [](Proyecto* p, Zona*) {
       auto* g =
           de(orm::info<CalderaEstimada>(), p,
              {orm::arg(IC::nombre, "Mixta"), orm::arg(EG::servicioCal, true), orm::arg(EG::servicioACS, true),
               orm::arg(EG::tipo, "Caldera Condensación"), orm::arg(EG::combustible, "GLP"),
               orm::arg(EG::potencia, 30.0), orm::arg(EG::Bcomb, 0.25), orm::arg(EG::rendCombustion, 95.0),
               orm::arg(EG::estadoCaldera, "Bien aislada"), orm::arg(EG::supCal, 90.0), orm::arg(EG::supACS, 60.0)});
       // The refusal tests empty the thickness of this tank's insulation and expect an error
       // naming «Mixta», so this case has to keep both the estimated tank and the generator's
       // name.
       tanque(*g, orm::info<DepositoAcumulacionEstimado>(),
              {orm::arg(D::volumen, 0.15), orm::arg(D::multiplicador, 1.0),
               orm::arg(D::tipoAislamiento, "Lana Mineral"), orm::arg(D::espesorAislamiento, 0.05),
               orm::arg(D::temperaturaAlta, 80.0), orm::arg(D::temperaturaBaja, 60.0)});
       return g;
     }},
    {"known boiler, hot water",
     [](Proyecto* p, Zona*) {
       return de(orm::info<CalderaConocida>(), p,
                 {orm::arg(IC::nombre, "Termo gas"), orm::arg(EG::servicioACS, true),
                  orm::arg(EG::tipo, "Caldera Condensación"), orm::arg(EG::combustible, "Gasóleo-C"),
                  orm::arg(EG::potencia, 20.0), orm::arg(EG::rendACSConocido, 88.0), orm::arg(EG::supACS, 80.0)});
     }},
    {"known boiler, heating and hot water, known tank",
     [](Proyecto* p, Zona* z) {
       // The two services have different efficiencies (85 and 91) and coverages (70 and 110), so a
       // writer or reader that crossed heating with hot water would be caught.
       auto* g =
           de(orm::info<CalderaConocida>(), p,
              {orm::arg(IC::nombre, "Mixta conocida"), orm::arg(EG::servicioACS, true), orm::arg(EG::servicioCal, true),
               orm::arg(EG::tipo, "Caldera Estándar"), orm::arg(EG::combustible, "Gas Natural"),
               orm::arg(EG::potencia, 28.0), orm::arg(EG::rendACSConocido, 85.0), orm::arg(EG::rendCalConocido, 91.0),
               orm::arg(EG::supACS, 70.0), orm::arg(EG::supCal, 110.0)});
       enZona(*g, z);
       tanque(*g, orm::info<DepositoAcumulacionConocido>(),
              {orm::arg(D::uAConocida, 1.5), orm::arg(D::temperaturaAlta, 70.0), orm::arg(D::temperaturaBaja, 55.0)});
       return g;
     }},
    {"estimated heat pump, cooling",
     [](Proyecto* p, Zona*) {
       return de(orm::info<BombaDeCalorEstimada>(), p,
                 {orm::arg(IC::nombre, "Enfriadora"), orm::arg(EG::servicioRef, true),
                  orm::arg(EG::tipo, "Maquina frigorífica"), orm::arg(EG::antiguedad, "Entre 5 y 10 años"),
                  orm::arg(EG::rendNominalRef, 320.0), orm::arg(EG::supRef, 75.0),
                  orm::arg(EG::tipoBombaDeCalor, "Aire-Agua")});
     }},
    {"estimated heat pump, heating and cooling, staged",
     [](Proyecto* p, Zona* z) {
       // The two power fractions differ, 0.5 and 0.25, so exchanging them on the way through the
       // documents would not go unnoticed.
       auto* g =
           de(orm::info<BombaDeCalorEstimada>(), p,
              {orm::arg(IC::nombre, "Bomba"), orm::arg(EG::servicioCal, true), orm::arg(EG::servicioRef, true),
               orm::arg(EG::tipo, "Bomba de Calor"), orm::arg(EG::antiguedad, "Más de 10 años"),
               orm::arg(EG::rendNominalCal, 300.0), orm::arg(EG::rendNominalRef, 280.0),
               orm::arg(EG::existenVariosGeneradores, true), orm::arg(EG::fraccionPotenciaAportada, 0.5),
               orm::arg(EG::fraccionPotenciaEntra, 0.25), orm::arg(EG::supCal, 100.0), orm::arg(EG::supRef, 100.0)});
       enZona(*g, z);
       return g;
     }},
    {"estimated Joule-effect generator, hot water, default tank",
     [](Proyecto* p, Zona*) {
       // No type is given, so the one fixed at construction is what gets written and must come
       // back. The electric boiler below gives its own, which de sets afterwards.
       auto* g = de(orm::info<EfectoJouleEstimada>(), p,
                    {orm::arg(IC::nombre, "Termo"), orm::arg(EG::servicioACS, true), orm::arg(EG::rendNominal, 95.0),
                     orm::arg(EG::supACS, 100.0)});
       tanque(*g, orm::info<DepositoAcumulacionDefecto>(),
              {orm::arg(D::volumen, 0.2), orm::arg(D::multiplicador, 2.0), orm::arg(D::temperaturaAlta, 60.0),
               orm::arg(D::temperaturaBaja, 45.0)});
       return g;
     }},
    {"estimated electric boiler, heating",
     [](Proyecto* p, Zona*) {
       return de(orm::info<CalderaElectricaEstimada>(), p,
                 {orm::arg(IC::nombre, "Caldera eléctrica"), orm::arg(EG::servicioCal, true),
                  orm::arg(EG::tipo, "Caldera Estándar"), orm::arg(EG::rendNominal, 99.0), orm::arg(EG::supCal, 50.0)});
     }},
    {"known Joule-effect generator, heating and hot water, known tank",
     [](Proyecto* p, Zona* z) {
       auto* g = de(orm::info<EfectoJouleConocida>(), p,
                    {orm::arg(IC::nombre, "Acumulador"), orm::arg(EG::servicioACS, true),
                     orm::arg(EG::servicioCal, true), orm::arg(EG::rendACSConocido, 95.0),
                     orm::arg(EG::rendCalConocido, 96.5), orm::arg(EG::supACS, 40.0), orm::arg(EG::supCal, 60.0)});
       enZona(*g, z);
       tanque(*g, orm::info<DepositoAcumulacionConocido>(),
              {orm::arg(D::uAConocida, 2.0), orm::arg(D::temperaturaAlta, 65.0), orm::arg(D::temperaturaBaja, 50.0)});
       return g;
     }},
    {"known electric boiler, heating",
     [](Proyecto* p, Zona*) {
       return de(orm::info<CalderaElectricaConocida>(), p,
                 {orm::arg(IC::nombre, "Caldera eléctrica conocida"), orm::arg(EG::servicioCal, true),
                  orm::arg(EG::tipo, "Caldera Baja Temperatura"), orm::arg(EG::rendCalConocido, 98.0),
                  orm::arg(EG::supCal, 70.0)});
     }},
    {"constant-efficiency generator, cooling",
     [](Proyecto* p, Zona* z) {
       auto* g = de(orm::info<EquipoRendimientoConstante>(), p,
                    {orm::arg(IC::nombre, "Enfriadora conocida"), orm::arg(EG::servicioRef, true),
                     orm::arg(EG::combustible, "Electricidad"), orm::arg(EG::rendRefConocido, 250.0),
                     orm::arg(EG::supRef, 90.0)});
       enZona(*g, z);
       return g;
     }},
    {"constant-efficiency generator, heating, cooling and hot water, default tank",
     [](Proyecto* p, Zona*) {
       // The three services have three different efficiencies (80, 85.5 and 210) and coverages
       // (30, 60 and 45), so each number can only match if it comes back under its own service.
       auto* g = de(orm::info<EquipoRendimientoConstante>(), p,
                    {orm::arg(IC::nombre, "Equipo"), orm::arg(EG::servicioACS, true), orm::arg(EG::servicioCal, true),
                     orm::arg(EG::servicioRef, true), orm::arg(EG::combustible, "Biomasa/Renovable"),
                     orm::arg(EG::rendACSConocido, 80.0), orm::arg(EG::rendCalConocido, 85.5),
                     orm::arg(EG::rendRefConocido, 210.0), orm::arg(EG::supACS, 30.0), orm::arg(EG::supCal, 60.0),
                     orm::arg(EG::supRef, 45.0)});
       tanque(*g, orm::info<DepositoAcumulacionDefecto>(),
              {orm::arg(D::volumen, 0.3), orm::arg(D::multiplicador, 1.0), orm::arg(D::temperaturaAlta, 60.0),
               orm::arg(D::temperaturaBaja, 45.0)});
       return g;
     }},
    // The curve boiler and the known and curve heat pumps: the element the host reads, then their
    // own record, which their readers read.
    {"curve boiler, heating and hot water",
     [](Proyecto* p, Zona* z) {
       // c4 is 1.0000001 to test the precision of the numbers written: with six significant digits
       // it would come back as 1 and the comparison would fail. c2 is negative, so the sign is
       // tested as well.
       auto* g = de(
           orm::info<CalderaEstimadaPorCurva>(), p,
           {orm::arg(IC::nombre, "Caldera curva"), orm::arg(EG::servicioCal, true), orm::arg(EG::servicioACS, true),
            orm::arg(EG::tipo, "Caldera Baja Temperatura"), orm::arg(EG::combustible, "Gasóleo-C"),
            orm::arg(EG::potencia, 26.5), orm::arg(EG::rendNominal, 91.5), orm::arg(EG::factorCargaParcialMinimo, 0.2),
            orm::arg(EG::factorCargaParcialMaximo, 0.9), orm::arg(EG::temperaturaMinimaImpulsionAgua, 45.0),
            orm::arg(EG::temperaturaMaximaImpulsionAgua, 80.0), orm::arg(EG::temperaturaSalidaAgua, 55.0),
            orm::arg(EG::c1, 0.1), orm::arg(EG::c2, -0.25), orm::arg(EG::c3, 0.125), orm::arg(EG::c4, 1.0000001),
            orm::arg(EG::supCal, 95.0), orm::arg(EG::supACS, 65.0)});
       enZona(*g, z);
       return g;
     }},
    {"curve boiler, heating",
     [](Proyecto* p, Zona*) {
       // The coefficients given as 0.0 must come back as zeros and not as missing data. The load
       // and temperature limits are left out, so their absence has to survive the trip too.
       return de(orm::info<CalderaEstimadaPorCurva>(), p,
                 {orm::arg(IC::nombre, "Caldera curva sola"), orm::arg(EG::servicioCal, true),
                  orm::arg(EG::tipo, "Caldera Condensación"), orm::arg(EG::combustible, "Gas Natural"),
                  orm::arg(EG::potencia, 18.0), orm::arg(EG::rendNominal, 104.0), orm::arg(EG::c1, 1.0),
                  orm::arg(EG::c2, 0.0), orm::arg(EG::c3, 0.0), orm::arg(EG::c4, 0.0), orm::arg(EG::supCal, 80.0)});
     }},
    {"known heat pump, heating and hot water, known tank",
     [](Proyecto* p, Zona* z) {
       auto* g = de(orm::info<BombaDeCalorConocida>(), p,
                    {orm::arg(IC::nombre, "Aerotermia"), orm::arg(EG::servicioCal, true),
                     orm::arg(EG::servicioACS, true), orm::arg(EG::tipo, "Bomba de Calor"),
                     orm::arg(EG::combustible, "Electricidad"), orm::arg(EG::rendCalConocido, 310.0),
                     orm::arg(EG::rendACSConocido, 245.5), orm::arg(EG::supCal, 120.0), orm::arg(EG::supACS, 120.0)});
       enZona(*g, z);
       tanque(*g, orm::info<DepositoAcumulacionConocido>(),
              {orm::arg(D::uAConocida, 1.2), orm::arg(D::temperaturaAlta, 55.0), orm::arg(D::temperaturaBaja, 45.0)});
       return g;
     }},
    {"known heat pump, cooling",
     [](Proyecto* p, Zona*) {
       // The refusal test takes the fuel out of this generator's second record, the one after the
       // element the host reads, and expects an error naming «Split».
       return de(orm::info<BombaDeCalorConocida>(), p,
                 {orm::arg(IC::nombre, "Split"), orm::arg(EG::servicioRef, true),
                  orm::arg(EG::tipo, "Maquina frigorífica"), orm::arg(EG::combustible, "Electricidad"),
                  orm::arg(EG::rendRefConocido, 280.0), orm::arg(EG::supRef, 60.0)});
     }},
    {"curve heat pump, cooling",
     [](Proyecto* p, Zona* z) {
       // The ten a and b coefficients all differ, so two of them exchanged would show. b5 is small
       // enough that a writer may give it with an exponent, as -5e-05, which the reader must then
       // accept.
       auto* g = de(orm::info<BombaDeCalorEstimadaPorCurva>(), p,
                    {orm::arg(IC::nombre, "Enfriadora curva"),
                     orm::arg(EG::servicioRef, true),
                     orm::arg(EG::tipo, "Maquina frigorífica"),
                     orm::arg(EG::combustible, "Electricidad"),
                     orm::arg(EG::potencia, 12.0),
                     orm::arg(EG::rendNominal, 290.0),
                     orm::arg(EG::temperatura, 19.0),
                     orm::arg(EG::factorCargaParcialMinimo, 0.15),
                     orm::arg(EG::factorCargaParcialMaximo, 1.0),
                     orm::arg(EG::tipoBombaDeCalor, "Aire-Agua"),
                     orm::arg(EG::a0, 0.5),
                     orm::arg(EG::a1, 0.01),
                     orm::arg(EG::a2, -0.002),
                     orm::arg(EG::a3, 0.0001),
                     orm::arg(EG::b0, 1.1),
                     orm::arg(EG::b1, -0.1),
                     orm::arg(EG::b2, 0.02),
                     orm::arg(EG::b3, -0.003),
                     orm::arg(EG::b4, 0.0004),
                     orm::arg(EG::b5, -0.00005),
                     orm::arg(EG::supRef, 70.0)});
       enZona(*g, z);
       return g;
     }},
    {"curve heat pump, heating and hot water, estimated tank",
     [](Proyecto* p, Zona*) {
       // The plain counterpart of the cooling case: coefficients of exactly 1 and 0, and no power,
       // load limits or kind of heat pump, so what is absent must stay absent.
       auto* g =
           de(orm::info<BombaDeCalorEstimadaPorCurva>(), p,
              {orm::arg(IC::nombre, "Bomba curva"), orm::arg(EG::servicioCal, true), orm::arg(EG::servicioACS, true),
               orm::arg(EG::tipo, "Bomba de Calor"), orm::arg(EG::combustible, "Electricidad"),
               orm::arg(EG::rendNominal, 350.0), orm::arg(EG::temperatura, 21.0), orm::arg(EG::a0, 1.0),
               orm::arg(EG::a1, 0.0), orm::arg(EG::a2, 0.0), orm::arg(EG::a3, 0.0), orm::arg(EG::b0, 1.0),
               orm::arg(EG::b1, 0.0), orm::arg(EG::b2, 0.0), orm::arg(EG::b3, 0.0), orm::arg(EG::b4, 0.0),
               orm::arg(EG::b5, 0.0), orm::arg(EG::supCal, 100.0), orm::arg(EG::supACS, 100.0)});
       tanque(*g, orm::info<DepositoAcumulacionEstimado>(),
              {orm::arg(D::volumen, 0.2), orm::arg(D::multiplicador, 1.0), orm::arg(D::tipoAislamiento, "Lana Mineral"),
               orm::arg(D::espesorAislamiento, 0.04), orm::arg(D::temperaturaAlta, 60.0),
               orm::arg(D::temperaturaBaja, 50.0)});
       return g;
     }},
    {"known lighting",
     [](Proyecto* p, Zona* z) {
       auto* l = de(orm::info<IluminacionConocida>(), p,
                    {orm::arg(IC::nombre, "Sala"), orm::arg(L::potenciaInstalada, 1000.0),
                     orm::arg(L::superficie, 100.0), orm::arg(L::iluminanciaMediaHorizontal, 500.0),
                     orm::arg(L::actividad, "Otros"), orm::arg(L::esZonaRepresentacion, true)});
       enZona(*l, z);
       return l;
     }},
    {"estimated lighting",
     [](Proyecto* p, Zona*) {
       // The illuminance and the area given here are what two of the refusal cases empty; the
       // record must be complete as it stands, so that the emptied element is the only thing
       // wrong.
       return de(orm::info<IluminacionEstimada>(), p,
                 {orm::arg(IC::nombre, "Pasillo"), orm::arg(L::tipoLampara, "Inducción"), orm::arg(L::superficie, 40.0),
                  orm::arg(L::iluminanciaMediaHorizontal, 200.0), orm::arg(L::actividad, "Zonas comunes")});
     }},
    {"primary air",
     [](Proyecto* p, Zona* z) {
       auto* a = de(orm::info<AirePrimario>(), p,
                    {orm::arg(IC::nombre, "UTA-1"), orm::arg(A::caudal, 1500.0),
                     orm::arg(A::tieneRecuperadorDeCalor, true), orm::arg(A::rendEstRecuperador, 75.0)});
       enZona(*a, z);
       return a;
     }},
    {"known fan",
     [](Proyecto* p, Zona* z) {
       // Used by all the tests below as well as the round trip: as the record a project already
       // holds, as one to spoil, and twice over in the order test. Its name «V» is part of an
       // expected message.
       auto* v = de(orm::info<VentiladorConocido>(), p,
                    {orm::arg(IC::nombre, "V"), orm::arg(EEGT::tipo, "Ventilador de varias velocidades"),
                     orm::arg(EEGT::servicio, "Calefacción"), orm::arg(EEGT::consumo, 1500.0)});
       enZona(*v, z);
       return v;
     }},
    {"estimated pump running without demand",
     [](Proyecto* p, Zona*) {
       return de(orm::info<BombaEstimada>(), p,
                 {orm::arg(IC::nombre, "B"), orm::arg(EEGT::tipo, "Bomba de caudal constante"),
                  orm::arg(EEGT::servicio, "ACS"), orm::arg(EEGT::potencia, 2.5),
                  orm::arg(EEGT::numeroHorasHayDemanda, 2000.0), orm::arg(EEGT::funcionaCuandoNoHayDemanda, true),
                  orm::arg(EEGT::numeroHorasTemporada, 3000.0), orm::arg(EEGT::fraccionPotenciaNoHayDemanda, 0.3)});
     }},
    {"step fan",
     [](Proyecto* p, Zona*) {
       // The arguments are kept in a variable because the step fractions are added in the loop
       // below.
       orm::Kwargs kw{orm::arg(IC::nombre, "VE"), orm::arg(EEGT::tipo, "Ventilador de varias velocidades"),
                      orm::arg(EEGT::servicio, "Refrigeración"), orm::arg(EEGT::potencia, 10.0),
                      orm::arg(EEGT::numeroHorasHayDemanda, 100.0)};
       const double fracciones[] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
       // The model's list of step fields sets the count, and fracciones must hold at least that
       // many values. The list holds pointers to fields, hence the dereference. Field k gets (k +
       // 1) / 10, so the third step gets 0.3, and steps read back out of order would not match.
       for (std::size_t k = 0; k < EEGT::fraccionesPotenciaEscalon.size(); ++k)
         kw.push_back(orm::arg(*EEGT::fraccionesPotenciaEscalon[k], fracciones[k]));
       return de(orm::info<VentiladorEstimadoPorEscalones>(), p, std::move(kw));
     }},
    {"curve pump",
     [](Proyecto* p, Zona*) {
       return de(orm::info<BombaEstimadaPorCurva>(), p,
                 {orm::arg(IC::nombre, "BC"), orm::arg(EEGT::servicio, "Calefacción"), orm::arg(EEGT::potencia, 3.0),
                  orm::arg(EEGT::numeroHorasHayDemanda, 1500.0), orm::arg(EEGT::c1, 0.1), orm::arg(EEGT::c2, 0.2),
                  orm::arg(EEGT::c3, -0.3), orm::arg(EEGT::c4, 1.0)});
     }},
    {"known cooling tower",
     [](Proyecto* p, Zona*) {
       return de(orm::info<TorreRefrigeracionConocida>(), p,
                 {orm::arg(IC::nombre, "Torre"), orm::arg(EEGT::tipo, "Torre de refrigeración: 1 velocidad"),
                  orm::arg(EEGT::consumo, 800.0)});
     }},
    {"estimated cooling tower",
     [](Proyecto* p, Zona*) {
       return de(orm::info<TorreRefrigeracionEstimada>(), p,
                 {orm::arg(IC::nombre, "Torre estimada"), orm::arg(EEGT::tipo, "Torre de refrigeración: 1 velocidad"),
                  orm::arg(EEGT::potencia, 4.0), orm::arg(EEGT::numeroHorasHayDemanda, 500.0)});
     }},
};

// Finds a case by its exact name and returns a reference into the table. An unknown name throws
// with the name in the message, so a misspelt or renamed case fails at once instead of testing
// nothing.
const Caso& caso(std::string_view que) {
  for (const Caso& c : kCasos)
    if (c.que == que) return c;
  throw std::logic_error("no case " + std::string(que));
}

TEST_F(InstalacionesDocumentosTest, EveryClassAndModeIsWrittenReadAndWrittenAgainTheSame) {
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.que);
    // Two fresh projects for each case: one to write from and one to read into, with the same
    // climate, use and zone, so that computed values have the same data to work with on both
    // sides.
    Proyecto* origen = nuevoProyecto();
    orm::Model* original = c.crea(origen, origen->related(Proyecto::zonas).front());
    const Par primera = escribir(*origen);
    Proyecto* destino = nuevoProyecto();
    ContextoImportacion ctx(primera.gbxml, primera.quenta, destino);
    leer(ctx);
    const std::vector<Instalacion*> leidas = destino->related(Proyecto::instalaciones);
    // Exactly one record must be in the project, and leidas[0] below depends on it. The message
    // also gives how many records the context made, which tells a record that was never read from
    // one read but not attached. continue lets the remaining cases run.
    if (leidas.size() != 1) {
      ADD_FAILURE() << leidas.size() << " records read of " << ctx.creados().size() << " made\n" << comparable(primera);
      continue;
    }
    // The two comparisons complement each other. If writer and reader both lost the same member,
    // the documents would still agree and only this one would fail.
    EXPECT_EQ(valores(*leidas[0]), valores(*original));
    // Catches what valores leaves out or reduces to a mark, as far as it reaches the documents.
    // The ids differ between the projects, hence comparable on both sides.
    EXPECT_EQ(comparable(escribir(*destino)), comparable(primera));
  }
}

// --- What the writers refuse, the readers refuse ---

// A document pair as the fixtures hold it: the gbXML text, a NUL byte, the Quenta text.
Par parDeArchivo(const std::string& nombre) {
  // Opened in binary so that no line ending is translated and the bytes around the separator
  // arrive as stored.
  const std::filesystem::path ruta = std::filesystem::path(NV_TEST_MODEL_DATA) / "damaged" / nombre;
  std::ifstream f(ruta, std::ios::binary);
  const std::string texto{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  const std::size_t nul = texto.find('\0');
  // A file that cannot be opened reads as empty text, has no separator either and ends here, with
  // its path in the message.
  if (nul == std::string::npos) throw std::runtime_error("no pair in " + ruta.string());
  return {core::xml::parse(texto.substr(0, nul)), core::xml::parse(texto.substr(nul + 1))};
}

// Counts the installations of the whole registry, not those of one project, so a half-made record
// that was never attached to a project is counted too.
std::size_t instalaciones() { return orm::objects<Instalacion>().all()->size(); }

// Each pair is read into a project that already holds a fan, and must fail with its message and
// leave the registry and the project as they were.
TEST_F(InstalacionesDocumentosTest, DamagedPairsAreRefusedNamingTheElementAndChangeNothing) {
  struct Fixture {
    const char* archivo;
    std::string mensaje;
  } casos[] = {
      // an equipment type that names no services: read with none, which no writer takes
      {"crash-bomba-servicio-desconocido.xml",
       "El documento de intercambio da el generador «Bomba de calor salón» (id «HydronicLoopEquiment_1»), que no "
       "se podría volver a escribir: El generador «Bomba de calor salón» no cubre ninguna combinación de servicios que "
       "Tarvo conozca"},
      // documented as required: without it the heat pump came back as electric
      {"crash-bomba-sin-combustible.xml",
       "La potencia del equipo «HydronicLoopEquiment_1» del documento gbXML no da su combustible (powerType)"},
      {"known-iluminacion-estimada-sin-lampara.xml",
       "El documento de intercambio da el LightingSystem «A» (id «L1»), que no se podría volver a escribir: No se "
       "puede escribir la iluminación «A»: Falta el dato «Tipo de lámpara»"},
      {"known-iluminacion-conocida-sin-potencia.xml",
       "El documento de intercambio da el LightingSystem «A» (id «L1»), que no se podría volver a escribir: No se "
       "puede escribir la iluminación «A»: Falta el dato «Potencia instalada [W]»"},
      // the first fan goes with the second, which is named as the document names it
      {"known-ventiladores-segundo-falla.xml",
       "El elemento Consumption no contiene un número: «diez» en el dato «Consumo [kWh]» del VentilationFan "
       "«V2» (id «V2»)"},
  };
  // what the project held before stays as it was
  const orm::Model* previa = caso("known fan").crea(proyecto, zona);
  // Taken once, before the loop, so that all the pairs are measured against the same first state.
  // The project's own state is taken again before each pair.
  const std::string previaAntes = nvtest::estadoCompleto(*previa);
  for (const Fixture& c : casos) {
    SCOPED_TRACE(c.archivo);
    const Par par = parDeArchivo(c.archivo);
    const std::string antes = nvtest::estadoCompleto(*proyecto);
    const std::size_t registros = instalaciones();
    ContextoImportacion ctx(par.gbxml, par.quenta, proyecto);
    // leer must let the error through as a file error: being refused quietly, with no record read,
    // would not pass.
    EXPECT_TRUE(fallaCon([&] { leer(ctx); }, core::ErrorKind::File, c.mensaje));
    EXPECT_EQ(instalaciones(), registros);
    // Tanks are not installations, so the count above would miss one left behind. Zero is right
    // because the only record made beforehand is a fan.
    EXPECT_EQ(orm::objects<DepositoAcumulacion>().all()->size(), 0u);
    EXPECT_EQ(nvtest::estadoCompleto(*proyecto), antes);
    EXPECT_EQ(nvtest::estadoCompleto(*previa), previaAntes);
  }
}

// Starting from a record that is written correctly means the one thing spoilt is what the reader
// must object to. The end of its message is expected to be the writer's own complaint.
TEST_F(InstalacionesDocumentosTest, WhatAWriterRefusesItsReaderRefuses) {
  // Each record is written whole, then spoilt in the document the way a writer never leaves it.
  struct Estropeo {
    const char* que;
    // Must be the exact name of an entry of kCasos; caso() throws otherwise.
    const char* caso;
    // The element of the Quenta document's record to empty (none: its equipment type is spoilt).
    const char* hijo;
    std::string falta;
    // Which record: the first, or (1) the generator's own record after the element the host reads.
    std::size_t registro = 0;
    // The element left out of the record rather than emptied.
    bool quitado = false;
  } estropeos[] = {
      {"an estimated lighting without illuminance", "estimated lighting", "HorizontalAverageIlluminance",
       "No se puede escribir la iluminación «Pasillo»: Falta el dato «Iluminancia media horizontal [Lux]»"},
      {"an estimated lighting without area", "estimated lighting", "LightingCoverage",
       "No se puede escribir la iluminación «Pasillo»: Falta el dato «Superficie iluminada [m²]»"},
      {"a known fan without consumption", "known fan", "Consumption", "Falta el dato «Consumo [kWh]» de «V»"},
      {"an estimated boiler's tank without insulation thickness",
       "estimated boiler, heating and hot water, estimated tank", "Thickness",
       "El aislamiento del depósito del generador «Mixta» no tiene espesor"},
      // an equipment type the reader knows no services of
      {"a known Joule-effect generator of no services",
       "known Joule-effect generator, heating and hot water, known tank", "",
       "El generador «Acumulador» no cubre ninguna combinación de servicios que Tarvo conozca"},
      {"a curve heat pump's record of no services", "curve heat pump, cooling", "",
       "El generador «Enfriadora curva» no cubre ninguna combinación de servicios que Tarvo conozca", 1},
      {"a curve boiler's record without fuel", "curve boiler, heating", "Fuel",
       "El generador «Caldera curva sola» no tiene combustible", 1},
      {"a known heat pump's record without fuel", "known heat pump, cooling", "Fuel",
       "El generador «Split» no tiene combustible", 1},
      // Not its class's electricity, which the document never gave.
      {"a known electric boiler's record that leaves its fuel out", "known electric boiler, heating", "Fuel",
       "El generador «Caldera eléctrica conocida» no tiene combustible", 0, true},
  };
  // Each case writes from a project of its own, and tries to read into the fixture's project.
  for (const Estropeo& e : estropeos) {
    SCOPED_TRACE(e.que);
    Proyecto* origen = nuevoProyecto();
    caso(e.caso).crea(origen, nullptr);
    Par par = escribir(*origen);
    // The first child of the root is Tarvo, and its children are the records. This is a reference
    // into the pair, so the changes made through it are in the document the readers get.
    Element& registro = par.quenta.child(0).child(e.registro);
    std::string hijo = e.hijo;
    // With no element to spoil, the equipment type is replaced by one that names no services, and
    // the children stay as written.
    if (hijo.empty()) {
      registro.setAttribute("equipmentType", "Equipo de nada");
    } else {
      bool hallado = false;
      // A second copy of the record with the same tag and attributes, filled below with the
      // children to keep. When quitado is set the named child is left out of it; otherwise it goes
      // in with its text emptied.
      Element resto(registro.tag(), registro.attributes());
      for (std::size_t k = 0; k < registro.childCount(); ++k) {
        const bool es = registro.child(k).localName() == hijo;
        if (es) {
          // The text has to be emptied before the child is copied into resto a few steps below, or
          // the copy would keep its value.
          registro.child(k).setText("");
          hallado = true;
        }
        if (!es || !e.quitado) resto.append(Element(registro.child(k)));
      }
      // Guards the case itself: if the writer stopped using this element name, nothing would be
      // spoilt and the failure would seem to be the reader's. The record is printed to show what
      // it does hold.
      ASSERT_TRUE(hallado) << core::xml::serialize(registro);
      // resto was built from the tag and attributes alone, so its namespace is handed over
      // separately. A reader that looks records up by namespace could otherwise pass over it.
      resto.setNamespaceUri(registro.namespaceUri());
      // Assigning through the reference replaces the record inside the pair. registro still names
      // it afterwards, and its id is read from there for the message check.
      registro = std::move(resto);
    }
    // Counted after the source project is filled, because the count covers the whole registry and
    // the source's record is in it.
    const std::size_t registros = instalaciones();
    ContextoImportacion ctx(par.gbxml, par.quenta, proyecto);
    // The message is checked in three pieces because its middle varies: a fixed opening, the id
    // the writer gave this record, and the writer's complaint at the end. An error of a type other
    // than FileError is not caught here and fails the test.
    try {
      leer(ctx);
      ADD_FAILURE() << "read";
    } catch (const core::FileError& error) {
      EXPECT_THAT(error.what(), ::testing::StartsWith("El documento de intercambio da "));
      EXPECT_THAT(error.what(), ::testing::HasSubstr("(id «" + registro.attribute("id").value_or("") + "»)"));
      EXPECT_THAT(error.what(), ::testing::EndsWith(e.falta));
    }
    EXPECT_EQ(instalaciones(), registros);
  }
}

TEST_F(InstalacionesDocumentosTest, FansPumpsAndTowersComeBackInDocumentOrder) {
  // a pump, a fan, a tower, a fan: the record list keeps that order
  for (const char* que : {"estimated pump running without demand", "known fan", "known cooling tower", "known fan"})
    caso(que).crea(proyecto, zona);
  // The fixture's project is the source this time. Its records were made in the order listed
  // above, and escribir keeps it.
  const Par par = escribir(*proyecto);
  Proyecto* destino = nuevoProyecto();
  ContextoImportacion ctx(par.gbxml, par.quenta, destino);
  leer(ctx);
  // Only the class names are compared, in order. With a tower between the two fans, a reader that
  // went through the document class by class would put the fans together and fail.
  std::vector<std::string> clases;
  for (const Instalacion* i : destino->related(Proyecto::instalaciones)) clases.emplace_back(i->className());
  EXPECT_THAT(clases, ::testing::ElementsAre("BombaEstimada", "VentiladorConocido", "TorreRefrigeracionConocida",
                                             "VentiladorConocido"));
  // read with no project, a step fan has no climate nor use to work its consumption out with: it is
  // read, not refused
  Proyecto* otro = nuevoProyecto();
  caso("step fan").crea(otro, nullptr);
  const Par pasos = escribir(*otro);
  // With no project to attach to, the record can only be looked for among those the context made.
  ContextoImportacion sinProyecto(pasos.gbxml, pasos.quenta, nullptr);
  leer(sinProyecto);
  // Fatal, because the next line indexes the first element and must not run on an empty list.
  ASSERT_EQ(sinProyecto.creados().size(), 1u);
  EXPECT_EQ(sinProyecto.creados()[0]->className(), "VentiladorEstimadoPorEscalones");
}

}  // namespace
}  // namespace modeltest
