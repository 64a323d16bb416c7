// Schemas of the improvement-measure sets and of every kind of improvement measure.
#include "model/medidas.hpp"

#include <array>

#include "model/declarations.hpp"
#include "model/proyecto.hpp"

namespace model {
namespace {

using namespace orm;

// Each kind of thermal bridge with the field that holds its new linear transmittance; the field is
// labelled with the kind's text.
struct PuenteTermicoTipo {
  const orm::Real* field;
  const char* tipo;
};
constexpr std::array<PuenteTermicoTipo, 9> kTiposPuenteTermico{{
    {&MedidaMejoraPTCampos::transmitanciaPilarEnFachada, "Pilar integrado en fachada"},
    {&MedidaMejoraPTCampos::transmitanciaPilarEnEsquina, "Pilar en Esquina"},
    {&MedidaMejoraPTCampos::transmitanciaContornoDeHueco, "Contorno de hueco"},
    {&MedidaMejoraPTCampos::transmitanciaCajaDePersiana, "Caja de Persiana"},
    {&MedidaMejoraPTCampos::transmitanciaFachadaConForjado, "Encuentro de fachada con forjado"},
    {&MedidaMejoraPTCampos::transmitanciaFachadaConVoladizo, "Encuentro de fachada con voladizo"},
    {&MedidaMejoraPTCampos::transmitanciaFachadaConCubierta, "Encuentro de fachada con cubierta"},
    {&MedidaMejoraPTCampos::transmitanciaFachadaConSueloAire, "Encuentro de fachada con suelo en contacto con el aire"},
    {&MedidaMejoraPTCampos::transmitanciaFachadaConSolera, "Encuentro de fachada con solera"},
}};

// The measures' flags: required, false until set.
BooleanField casilla(const char* label) { return BooleanField{.val = false, .verbose_name = label, .required = true}; }

}  // namespace

Value diccResultadosConjunto(const Model& conjunto) {
  Value resultados = conjunto.value(ConjuntoMedidaMejoraCampos::resultados);
  // The rating of a set stores its results record; until then there is nothing to describe.
  if (resultados.isNull())
    throw core::UserDataError("El conjunto de medidas de mejora «" +
                              core::hostText(conjunto.value(ConjuntoMedidaMejoraCampos::nombre)) +
                              "» aún no se ha calificado");
  Value dicc = Value::makeDict();
  for (const char* clave : {"emisiones", "emisiones_nota", "enPrimNoRen", "enPrimNoRen_nota"})
    dicc.dict().set(clave, miembroHost(resultados, clave, "resultados del conjunto de medidas de mejora"));
  return dicc;
}

Init sinValoresNombrados(Init init) {
  if (!init.kw.empty())
    throw core::TypeError(init.cls->name() + " is constructed without named values; got '" + init.kw.front().first +
                          "'");
  return init;
}

void ConjuntoMedidaMejora::schema(ClassBuilder& b) {
  b.registry()
      .link(ConjuntoMedidaMejoraCampos::proyecto,
            ForeignKey{.model = "Proyecto", .related_name = ProyectoCampos::conjuntos})
      .link(ConjuntoMedidaMejoraCampos::proyectoMejorado,
            OneToOneField{.model = "Proyecto", .related_name = ProyectoCampos::conjuntoMejora, .required = false})
      .field(ConjuntoMedidaMejoraCampos::nombre,
             CharField{.verbose_name = "Nombre del conjunto de medidas de mejora", .required = true, .unico = false})
      .field(ConjuntoMedidaMejoraCampos::caracteristicas,
             CharField{.verbose_name = "Características del conjunto de medidas de mejora"})
      .field(ConjuntoMedidaMejoraCampos::otrosDatos,
             CharField{.verbose_name = "Otros datos del conjunto de medidas de mejora"});
  b.related(ConjuntoMedidaMejoraCampos::medidas);
  b.related(ConjuntoMedidaMejoraCampos::huecos);
  b.related(ConjuntoMedidaMejoraCampos::actuacion);
  b.attribute(ConjuntoMedidaMejoraCampos::conjuntoTarvo).attribute(ConjuntoMedidaMejoraCampos::resultados);
}

void ConjuntoMedidaMejoraEdificioCompleto::schema(ClassBuilder& b) {
  b.bases<ConjuntoMedidaMejora>().registry().field(
      ConjuntoMedidaMejoraEdificioCompletoCampos::ruta,
      CharField{.verbose_name = "Ruta del archivo cargado", .required = true});
}

void MedidaMejora::schema(ClassBuilder& b) {
  // Investment and maintenance in euros, service life in years.
  b.registry()
      .link(MedidaMejoraCampos::conjunto,
            ForeignKey{.model = "ConjuntoMedidaMejora", .related_name = ConjuntoMedidaMejoraCampos::medidas})
      .field(MedidaMejoraCampos::nombre, CharField{.verbose_name = "Nombre de la medida de mejora", .required = true})
      .field(MedidaMejoraCampos::inversion,
             FloatField{.val = 0.0, .verbose_name = "Inversión de la medida de mejora", .min = 0.0})
      .field(MedidaMejoraCampos::vidaUtil,
             FloatField{.val = 15.0, .verbose_name = "Vida útil de la medida de mejora", .min = 0.0})
      .field(MedidaMejoraCampos::costeMantenimiento,
             FloatField{.val = 0.0, .verbose_name = "Coste de mantenimiento de la medida de mejora", .min = 0.0});
  b.attribute(DatosTarvoCampos::datosOriginalTarvo);
}

void MedidaMejoraAislamiento::schema(ClassBuilder& b) {
  b.bases<MedidaMejora>()
      .registry()
      .field(MedidaMejoraAislamientoCampos::nuevaU, FloatField{.val = 0.0, .verbose_name = "nuevoU", .min = 0.0})
      .field(MedidaMejoraAislamientoCampos::nuevoEspesor,
             FloatField{.val = 0.0, .verbose_name = "nuevoEspesor", .min = 0.0})
      .field(MedidaMejoraAislamientoCampos::conductividadAislamiento,
             FloatField{.val = 0.0, .verbose_name = "conductividadAislamiento", .min = 0.0})
      .field(MedidaMejoraAislamientoCampos::aislaFachada, casilla("¿aislaFachada?"))
      .field(MedidaMejoraAislamientoCampos::aislaCubierta, casilla("¿aislaCubierta?"))
      .field(MedidaMejoraAislamientoCampos::aislaSuelo, casilla("¿aislaSuelo?"))
      .field(MedidaMejoraAislamientoCampos::aislaVertical, casilla("¿aislaVertical?"))
      .field(MedidaMejoraAislamientoCampos::aislaHorizontalInferior, casilla("¿aislaHorizontalInferior?"))
      .field(MedidaMejoraAislamientoCampos::aislaHorizontalSuperior, casilla("¿aislaHorizontalSuperior?"))
      .field(MedidaMejoraAislamientoCampos::porExterior, casilla("¿porExterior?"));
  for (const orm::Real* pt : nuevosPT)
    b.field(*pt, FloatField{.val = 0.0, .verbose_name = std::string(pt->name()), .min = 0.0, .required = true});
}

void MedidaMejoraHueco::schema(ClassBuilder& b) {
  // The glass, window-class, frame and double-window entries are whatever the user picks from the
  // host's libraries: a fixed choice list holding only null would reject every pick, so none is set.
  b.bases<MedidaMejora>()
      .registry()
      .field(MedidaMejoraHuecoCampos::UvidrioRadio, casilla("UvidrioRadio"))
      .field(MedidaMejoraHuecoCampos::nuevaUvidrio,
             FloatField{.val = 2.0, .verbose_name = "nuevaUvidrio", .min = 0.0, .required = true})
      .field(MedidaMejoraHuecoCampos::nuevoFS,
             FloatField{.val = 2.0, .verbose_name = "nuevoFS", .min = 0.0, .required = true})
      .field(MedidaMejoraHuecoCampos::huecosNorteCheck, casilla("¿Norte?"))
      .field(MedidaMejoraHuecoCampos::huecosNOCheck, casilla("¿NO?"))
      .field(MedidaMejoraHuecoCampos::huecosNECheck, casilla("¿NE?"))
      .field(MedidaMejoraHuecoCampos::huecosSurCheck, casilla("¿Sur?"))
      .field(MedidaMejoraHuecoCampos::huecosSOCheck, casilla("¿SO?"))
      .field(MedidaMejoraHuecoCampos::huecosSECheck, casilla("¿SE?"))
      .field(MedidaMejoraHuecoCampos::huecosOesteCheck, casilla("¿Oeste?"))
      .field(MedidaMejoraHuecoCampos::huecosEsteCheck, casilla("¿Este?"))
      .field(MedidaMejoraHuecoCampos::huecosLucernariosCheck, casilla("¿Lucernario?"))
      .field(MedidaMejoraHuecoCampos::propiedadesVidrioCheck, casilla("¿Propiedades vidrio?"))
      .field(MedidaMejoraHuecoCampos::libreriaVidriosChoice, ChoiceField{.verbose_name = "libreriaVidriosChoice"})
      .field(MedidaMejoraHuecoCampos::claseVentanasRadio, casilla("claseVentanasRadio"))
      .field(MedidaMejoraHuecoCampos::claseVentanasChoice, ChoiceField{.verbose_name = "claseVentanasChoice"})
      .field(MedidaMejoraHuecoCampos::permeabilidadCheck, casilla("permeabilidadCheck"))
      .field(MedidaMejoraHuecoCampos::permeabilidadRadio, casilla("permeabilidadRadio"))
      .field(MedidaMejoraHuecoCampos::permeabilidadChoice,
             ChoiceField{.verbose_name = "Permeabilidad",
                         .choices = Value::makeList({Value(), "Poco estanco", "Estanco", "Valor conocido"})})
      .field(MedidaMejoraHuecoCampos::permeabilidadAire,
             FloatField{.val = 100.0, .verbose_name = "permeabilidadAire", .min = 0.0, .required = true})
      .field(MedidaMejoraHuecoCampos::porcentajeMarcoCheck, casilla("porcentajeMarcoCheck"))
      .field(MedidaMejoraHuecoCampos::porcentajeMarco,
             FloatField{.val = 20.0, .verbose_name = "porcentajeMarco", .min = 0.0, .required = true})
      .field(MedidaMejoraHuecoCampos::propiedadesMarcoCheck, casilla("propiedadesMarcoCheck"))
      .field(MedidaMejoraHuecoCampos::UmarcoRadio, casilla("UmarcoRadio"))
      .field(MedidaMejoraHuecoCampos::nuevaUmarco,
             FloatField{.val = 2.0, .verbose_name = "nuevaUmarco", .min = 0.0, .required = true})
      .field(MedidaMejoraHuecoCampos::libreriaMarcosChoice, ChoiceField{.verbose_name = "libreriaMarcosChoice"})
      .field(MedidaMejoraHuecoCampos::tieneDobleVentanaCheck, casilla("tieneDobleVentanaCheck"))
      .field(MedidaMejoraHuecoCampos::tipoDobleVentanaChoice, ChoiceField{.verbose_name = "tipoDobleVentanaChoice"})
      .field(MedidaMejoraHuecoCampos::dipositivosProteccionCheck, casilla("dipositivosProteccionCheck"));
}

void MedidaMejoraPT::schema(ClassBuilder& b) {
  Value tipos = Value::makeList();
  for (const auto& t : kTiposPuenteTermico) tipos.list().push_back(t.tipo);
  b.bases<MedidaMejora>().registry().field(
      MedidaMejoraPTCampos::tipo,
      ChoiceField{.verbose_name = "Tipos de puente termico", .choices = tipos, .required = true});
  // Linear transmittances in W/(m·K).
  for (const auto& t : kTiposPuenteTermico) b.field(*t.field, FloatField{.verbose_name = t.tipo, .min = 0.0});
}

void MedidaMejoraEdificioCompleto::schema(ClassBuilder& b) { b.bases<MedidaMejora>().registry(); }

void MedidaMejoraInstalaciones::schema(ClassBuilder& b) {
  b.bases<MedidaMejora, InstalacionesAuxiliar>().registry();
  b.related(MedidaMejoraInstalacionesCampos::instalaciones);
}

void declareMedidas(Module& m) {
  m.declare<ConjuntoMedidaMejora>();
  m.declare<ConjuntoMedidaMejoraEdificioCompleto>();
  m.declare<MedidaMejora>();
  m.declare<MedidaMejoraAislamiento>();
  m.declare<MedidaMejoraHueco>();
  m.declare<MedidaMejoraPT>();
  m.declare<MedidaMejoraEdificioCompleto>();
  m.declare<MedidaMejoraInstalaciones>();
}

}  // namespace model
