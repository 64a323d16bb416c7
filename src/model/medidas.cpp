// Schemas of the improvement-measure sets and of every kind of improvement measure.
#include "model/medidas.hpp"

#include <array>

#include "model/declarations.hpp"

namespace model {
namespace {

using namespace orm;

// Each kind of thermal bridge with the field that holds its new linear transmittance; the field is
// labelled with the kind's text.
struct PuenteTermicoTipo {
  const char* field;
  const char* tipo;
};
constexpr std::array<PuenteTermicoTipo, 9> kTiposPuenteTermico{{
    {"transmitanciaPilarEnFachada", "Pilar integrado en fachada"},
    {"transmitanciaPilarEnEsquina", "Pilar en Esquina"},
    {"transmitanciaContornoDeHueco", "Contorno de hueco"},
    {"transmitanciaCajaDePersiana", "Caja de Persiana"},
    {"transmitanciaFachadaConForjado", "Encuentro de fachada con forjado"},
    {"transmitanciaFachadaConVoladizo", "Encuentro de fachada con voladizo"},
    {"transmitanciaFachadaConCubierta", "Encuentro de fachada con cubierta"},
    {"transmitanciaFachadaConSueloAire", "Encuentro de fachada con suelo en contacto con el aire"},
    {"transmitanciaFachadaConSolera", "Encuentro de fachada con solera"},
}};

// The measures' flags: required, false until set.
BooleanField casilla(const char* label) { return BooleanField{.val = false, .verbose_name = label, .required = true}; }

}  // namespace

Value diccResultadosConjunto(const Model& conjunto) {
  Value resultados = conjunto.get("resultados");
  Value dicc = Value::makeDict();
  for (const char* clave : {"emisiones", "emisiones_nota", "enPrimNoRen", "enPrimNoRen_nota"}) {
    if (!resultados.isObject())
      throw core::AttributeError("'" + resultados.typeName() + "' object has no attribute '" + clave + "'");
    dicc.dict().set(clave, resultados.object().get(clave));
  }
  return dicc;
}

Init sinValoresNombrados(Init init) {
  if (!init.kw.empty())
    throw core::TypeError("__init__() got an unexpected keyword argument '" + init.kw.front().first + "'");
  return init;
}

void ConjuntoMedidaMejora::schema(ClassBuilder& b) {
  b.registry()
      .link("proyecto", ForeignKey{.model = "Proyecto", .related_name = "conjuntos"})
      .link("proyectoMejorado", OneToOneField{.model = "Proyecto", .related_name = "conjuntoMejora", .required = false})
      .field("nombre",
             CharField{.verbose_name = "Nombre del conjunto de medidas de mejora", .required = true, .unico = false})
      .field("caracteristicas", CharField{.verbose_name = "Características del conjunto de medidas de mejora"})
      .field("otrosDatos", CharField{.verbose_name = "Otros datos del conjunto de medidas de mejora"});
}

void ConjuntoMedidaMejoraEdificioCompleto::schema(ClassBuilder& b) {
  b.bases<ConjuntoMedidaMejora>().registry().field(
      "ruta", CharField{.verbose_name = "Ruta del archivo cargado", .required = true});
}

void MedidaMejora::schema(ClassBuilder& b) {
  // Investment and maintenance in euros, service life in years.
  b.registry()
      .link("conjunto", ForeignKey{.model = "ConjuntoMedidaMejora", .related_name = "medidas"})
      .field("nombre", CharField{.verbose_name = "Nombre de la medida de mejora", .required = true})
      .field("inversion", FloatField{.val = 0.0, .verbose_name = "Inversión de la medida de mejora", .min = 0.0})
      .field("vidaUtil", FloatField{.val = 15.0, .verbose_name = "Vida útil de la medida de mejora", .min = 0.0})
      .field("costeMantenimiento",
             FloatField{.val = 0.0, .verbose_name = "Coste de mantenimiento de la medida de mejora", .min = 0.0});
}

void MedidaMejoraAislamiento::schema(ClassBuilder& b) {
  b.bases<MedidaMejora>()
      .registry()
      .field("nuevaU", FloatField{.val = 0.0, .verbose_name = "nuevoU", .min = 0.0})
      .field("nuevoEspesor", FloatField{.val = 0.0, .verbose_name = "nuevoEspesor", .min = 0.0})
      .field("conductividadAislamiento", FloatField{.val = 0.0, .verbose_name = "conductividadAislamiento", .min = 0.0})
      .field("aislaFachada", casilla("¿aislaFachada?"))
      .field("aislaCubierta", casilla("¿aislaCubierta?"))
      .field("aislaSuelo", casilla("¿aislaSuelo?"))
      .field("aislaVertical", casilla("¿aislaVertical?"))
      .field("aislaHorizontalInferior", casilla("¿aislaHorizontalInferior?"))
      .field("aislaHorizontalSuperior", casilla("¿aislaHorizontalSuperior?"))
      .field("porExterior", casilla("¿porExterior?"));
  for (const char* pt : {"nuevoPT1", "nuevoPT2", "nuevoPT3", "nuevoPT4", "nuevoPT5", "nuevoPT6", "nuevoPT7"})
    b.field(pt, FloatField{.val = 0.0, .verbose_name = pt, .min = 0.0, .required = true});
}

void MedidaMejoraHueco::schema(ClassBuilder& b) {
  // The glass, window-class, frame and double-window entries are whatever the user picks from the
  // host's libraries: a fixed choice list holding only null would reject every pick, so none is set.
  b.bases<MedidaMejora>()
      .registry()
      .field("UvidrioRadio", casilla("UvidrioRadio"))
      .field("nuevaUvidrio", FloatField{.val = 2.0, .verbose_name = "nuevaUvidrio", .min = 0.0, .required = true})
      .field("nuevoFS", FloatField{.val = 2.0, .verbose_name = "nuevoFS", .min = 0.0, .required = true})
      .field("huecosNorteCheck", casilla("¿Norte?"))
      .field("huecosNOCheck", casilla("¿NO?"))
      .field("huecosNECheck", casilla("¿NE?"))
      .field("huecosSurCheck", casilla("¿Sur?"))
      .field("huecosSOCheck", casilla("¿SO?"))
      .field("huecosSECheck", casilla("¿SE?"))
      .field("huecosOesteCheck", casilla("¿Oeste?"))
      .field("huecosEsteCheck", casilla("¿Este?"))
      .field("huecosLucernariosCheck", casilla("¿Lucernario?"))
      .field("propiedadesVidrioCheck", casilla("¿Propiedades vidrio?"))
      .field("libreriaVidriosChoice", ChoiceField{.verbose_name = "libreriaVidriosChoice"})
      .field("claseVentanasRadio", casilla("claseVentanasRadio"))
      .field("claseVentanasChoice", ChoiceField{.verbose_name = "claseVentanasChoice"})
      .field("permeabilidadCheck", casilla("permeabilidadCheck"))
      .field("permeabilidadRadio", casilla("permeabilidadRadio"))
      .field("permeabilidadChoice",
             ChoiceField{.verbose_name = "Permeabilidad",
                         .choices = Value::makeList({Value(), "Poco estanco", "Estanco", "Valor conocido"})})
      .field("permeabilidadAire",
             FloatField{.val = 100.0, .verbose_name = "permeabilidadAire", .min = 0.0, .required = true})
      .field("porcentajeMarcoCheck", casilla("porcentajeMarcoCheck"))
      .field("porcentajeMarco",
             FloatField{.val = 20.0, .verbose_name = "porcentajeMarco", .min = 0.0, .required = true})
      .field("propiedadesMarcoCheck", casilla("propiedadesMarcoCheck"))
      .field("UmarcoRadio", casilla("UmarcoRadio"))
      .field("nuevaUmarco", FloatField{.val = 2.0, .verbose_name = "nuevaUmarco", .min = 0.0, .required = true})
      .field("libreriaMarcosChoice", ChoiceField{.verbose_name = "libreriaMarcosChoice"})
      .field("tieneDobleVentanaCheck", casilla("tieneDobleVentanaCheck"))
      .field("tipoDobleVentanaChoice", ChoiceField{.verbose_name = "tipoDobleVentanaChoice"})
      .field("dipositivosProteccionCheck", casilla("dipositivosProteccionCheck"));
}

void MedidaMejoraPT::schema(ClassBuilder& b) {
  Value tipos = Value::makeList();
  for (const auto& t : kTiposPuenteTermico) tipos.list().push_back(t.tipo);
  b.bases<MedidaMejora>().registry().field(
      "tipo", ChoiceField{.verbose_name = "Tipos de puente termico", .choices = tipos, .required = true});
  // Linear transmittances in W/(m·K).
  for (const auto& t : kTiposPuenteTermico) b.field(t.field, FloatField{.verbose_name = t.tipo, .min = 0.0});
}

void MedidaMejoraEdificioCompleto::schema(ClassBuilder& b) { b.bases<MedidaMejora>().registry(); }

void MedidaMejoraInstalaciones::schema(ClassBuilder& b) { b.bases<MedidaMejora, InstalacionesAuxiliar>().registry(); }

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
