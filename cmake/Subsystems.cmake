# One static library per subsystem; dependencies point down only.
# Each helper call: orchid_subsystem(<library> DIRS <folders> [EXCLUDE …] DEPS <lower libraries>)

pkg_check_modules(TINYXML REQUIRED IMPORTED_TARGET tinyxml)

# The stand-in for the operating system's interfaces; the only code that knows it runs on Linux.
# Text is drawn with FreeType and fontconfig, loaded when text first needs a face (only their
# headers are used here).
pkg_check_modules(FREETYPE REQUIRED freetype2)
pkg_check_modules(FONTCONFIG REQUIRED fontconfig)
# OpenGL renders off screen through OSMesa, which also provides the GL entry points. Only their
# headers are used at build time: the platform loads OSMesa and GLU when the first rendering
# context is made, so that a process which never draws with GL does not pay for loading them.
pkg_check_modules(OSMESA REQUIRED osmesa)
pkg_check_modules(GLU REQUIRED glu)
pkg_check_modules(GL REQUIRED gl)
# Top-level windows are shown on an X display when one exists (Xlib with MIT-SHM and Xcursor,
# loaded when the display is first opened, and Xinerama for the screens when it is there, so only
# their headers are used here); the X11 tests
# drive them with XTest and read the cursor back with XFixes.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11 xext xcursor xinerama)
# Tests and benchmarks that talk to the display themselves link the X libraries directly.
pkg_check_modules(XTST REQUIRED IMPORTED_TARGET xtst xfixes x11 xext xcursor)
# Its operating-system half is one shared library, as an operating system is one per process:
# a host and every module it loads see the same windows, message queues, clock and registry.
# The DirectShow base classes are linked into each module, with the module's own object and
# lock counts and its own template table.
orchid_subsystem(orchid_platform
  DIRS platform
  SHARED_CORE orchid_os STATIC_DIRS platform/src/dshow
  DEPS Threads::Threads ${CMAKE_DL_LIBS})
target_include_directories(orchid_os PUBLIC ${PROJECT_SOURCE_DIR}/platform/include)
target_include_directories(orchid_os SYSTEM PUBLIC ${OSMESA_INCLUDE_DIRS} ${GLU_INCLUDE_DIRS} ${GL_INCLUDE_DIRS})
target_compile_options(orchid_os PUBLIC ${OSMESA_CFLAGS_OTHER} ${GLU_CFLAGS_OTHER} ${GL_CFLAGS_OTHER})
target_include_directories(orchid_os SYSTEM PRIVATE ${X11_INCLUDE_DIRS} ${FREETYPE_INCLUDE_DIRS}
                           ${FONTCONFIG_INCLUDE_DIRS})
target_compile_options(orchid_os PRIVATE ${X11_CFLAGS_OTHER} ${FREETYPE_CFLAGS_OTHER} ${FONTCONFIG_CFLAGS_OTHER})
if(TARGET orchid_platform_x11_tests)
  target_link_libraries(orchid_platform_x11_tests PRIVATE PkgConfig::XTST)
  # A display test whose display cannot be opened skips, unless the display was required
  # (scripts/with-xvfb requires it): then it fails.
  foreach(required 0 1)
    add_test(NAME DisplayTests.WithoutTheirDisplayRequired${required}
             COMMAND orchid_platform_x11_tests --gtest_filter=MenuX11.*)
    set(expected "SKIPPED")
    if(required)
      set(expected "a display was required.*4 FAILED TESTS")
    endif()
    set_tests_properties(DisplayTests.WithoutTheirDisplayRequired${required} PROPERTIES
                         ENVIRONMENT "DISPLAY=:32000;ORCHID_TEST_DISPLAY_REQUIRED=${required}"
                         PASS_REGULAR_EXPRESSION "${expected}" TIMEOUT 60)
  endforeach()
endif()

# 1. Framework foundation and serialization.
orchid_subsystem(orchid_foundation
  DIRS Orchid/Core Orchid/Containers Orchid/CoreUtilities Orchid/System Orchid/Serialization Orchid/Runtime
  DEPS orchid_platform PkgConfig::TINYXML)

# 2. Math function library.
orchid_subsystem(orchid_math
  DIRS Orchid/Math
  DEPS orchid_foundation)

# 3. Data model objects.
orchid_subsystem(orchid_datamodel
  DIRS Orchid/DataModel/Objects
  DEPS orchid_math)

# 4. Audio DSP framework and filters.
orchid_subsystem(orchid_dsp
  DIRS Orchid/Audio/DSP
  DEPS orchid_datamodel)

# 5. Equaliser product filters.
orchid_subsystem(halyard_filters
  DIRS PluginsFilters
  DEPS orchid_dsp)

# 6. Plug-in core: model, presets, settings and MIDI.
orchid_subsystem(orchid_plugin
  DIRS Orchid/Audio/Plugin Orchid/Audio/MIDI
  EXCLUDE Orchid/Audio/Plugin/GUI
  DEPS orchid_dsp
  TEST_DEPS halyard_filters)

# 7. DirectX host adapter.
orchid_subsystem(orchid_dxplugin
  DIRS OrchidExt/DXPlugin
  DEPS orchid_plugin
  TEST_DEPS halyard_filters)

# 8. Graphics and OpenGL drawing; PNG images are read with libpng (the tests also write PNG
# pictures of failing bitmaps).
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)
orchid_subsystem(orchid_graphics
  DIRS Orchid/Graphics
  DEPS orchid_datamodel PkgConfig::LIBPNG)

# 9. GUI toolkit: windows, widgets and layout.
orchid_subsystem(orchid_gui
  DIRS Orchid/GUI Orchid/Layout
  EXCLUDE Orchid/GUI/OpenGL
  DEPS orchid_graphics
  TEST_DEPS orchid_gui_testsupport)

# What every GUI test program shares: the host window and its fixture, injected input, events,
# input managers, widgets and graphics for tests, and the recording parameter.
if(BUILD_TESTING)
  orchid_glob(gui_test_support ROOT ${PROJECT_SOURCE_DIR}/tests DIRS Support/GUI PATTERNS *.cpp)
  add_library(orchid_gui_testsupport STATIC ${gui_test_support})
  target_include_directories(orchid_gui_testsupport PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(orchid_gui_testsupport PUBLIC orchid_gui GTest::gtest)
endif()

# 8. The OpenGL view is a widget, so it sits above the GUI toolkit.
orchid_subsystem(orchid_opengl
  DIRS Orchid/GUI/OpenGL
  DEPS orchid_gui orchid_controls
  TEST_DEPS orchid_gui_testsupport)

# 10. Formula language (its parser is generated from the grammar by ANTLR 3, C target).
find_library(ANTLR3C_LIBRARY NAMES antlr3c REQUIRED)
find_path(ANTLR3C_INCLUDE_DIR antlr3.h REQUIRED)
find_program(ANTLR3_TOOL NAMES antlr3 REQUIRED)
orchid_subsystem(orchid_formula
  DIRS Orchid/SkinEngine/Formula
  DEPS orchid_math ${ANTLR3C_LIBRARY})
target_include_directories(orchid_formula PUBLIC ${ANTLR3C_INCLUDE_DIR})
# The lexer and parser are generated into the build folder; the token numbers are fixed by
# FormulaTokens.tokens beside the grammar. The tool's own chatter goes to a log that is shown
# only when it fails.
set(formula_src ${PROJECT_SOURCE_DIR}/Orchid/SkinEngine/Formula)
set(formula_gen ${CMAKE_BINARY_DIR}/generated/Formula)
set(formula_out ${formula_gen}/FormulaLexer.c ${formula_gen}/FormulaParser.c
  ${formula_gen}/FormulaLexer.h ${formula_gen}/FormulaParser.h)
add_custom_command(
  OUTPUT ${formula_out}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${formula_gen}
  COMMAND sh -c "\"$0\" -lib \"$1\" -o \"$2\" \"$3\" >\"$2/antlr3.log\" 2>&1 || { cat \"$2/antlr3.log\"; exit 1; }"
    ${ANTLR3_TOOL} ${formula_src} ${formula_gen} ${formula_src}/Formula.g
  DEPENDS ${formula_src}/Formula.g ${formula_src}/FormulaTokens.tokens
  COMMENT "Generating the Formula lexer and parser"
  VERBATIM)
target_sources(orchid_formula PRIVATE ${formula_gen}/FormulaLexer.c ${formula_gen}/FormulaParser.c)
target_include_directories(orchid_formula PRIVATE ${formula_gen})
# Generated code declares unused variables and helpers; it is not ours to keep warning-free.
set_source_files_properties(${formula_gen}/FormulaLexer.c ${formula_gen}/FormulaParser.c
  PROPERTIES COMPILE_OPTIONS -w)

# 10. Skin XML reader, preprocessor, templates, defines and attribute readers (Xerces-C SAX2).
pkg_check_modules(XERCES REQUIRED IMPORTED_TARGET xerces-c)
orchid_subsystem(orchid_skinparser
  DIRS Orchid/SkinEngine/Parser
  DEPS orchid_formula orchid_graphics PkgConfig::XERCES)

# 11 with the MODEL language of 10: the skin model, its objects dictionary, exposure, state,
# connect commands and property wrappers, and the MODEL section reader.
orchid_subsystem(orchid_skinmodel
  DIRS Orchid/SkinEngine/Model
  DEPS orchid_skinparser orchid_plugin)

# 13. Viewer configurations, viewers and controls that bind widgets to data-model objects.
orchid_subsystem(orchid_controls
  DIRS Orchid/DataModel/Controls
  DEPS orchid_skinmodel)

# 13. Skinned parameter widgets: states, buttons, knobs, meters, sliders, pads, graphs, rulers.
orchid_subsystem(orchid_guiwidgets
  DIRS Orchid/DataModel/GUIWidgets
  DEPS orchid_controls orchid_gui
  TEST_DEPS orchid_gui_testsupport)
if(BUILD_TESTING)
  # The graph tests write a PNG of a failing picture with the graphics tests' writer.
  target_sources(orchid_guiwidgets_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/Orchid/Graphics/TestBitmaps.cpp)
endif()

# 11 and 12. The skin window of the skin engine, its skin data and parse report, and the element
# handlers of the skin's GUI vocabulary that build its widget tree (above the GUI toolkit and the
# parameter widgets).
orchid_subsystem(orchid_skinwindow
  DIRS Orchid/SkinEngine/Window Orchid/SkinEngine/UIElements
  DEPS orchid_skinmodel orchid_gui orchid_guiwidgets orchid_opengl
  TEST_DEPS orchid_gui_testsupport)
if(BUILD_TESTING)
  # The skin window tests write the PNG images their skins load.
  target_sources(orchid_skinwindow_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/Orchid/Graphics/ImageFixtures.cpp)
endif()

# 14. Plug-in GUI: the plug-in's objects and variables for skins, the parser of the plug-in's
# model files, the editor, its menus and its settings dialogs.
orchid_subsystem(orchid_plugingui
  DIRS Orchid/Audio/Plugin/GUI
  DEPS orchid_skinwindow orchid_guiwidgets
  TEST_DEPS orchid_gui_testsupport orchid_dxplugin halyard_filters)
if(BUILD_TESTING)
  # The dialog tests write a PNG of a failing layout with the graphics tests' writer.
  target_sources(orchid_plugingui_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/Orchid/Graphics/TestBitmaps.cpp)
endif()
