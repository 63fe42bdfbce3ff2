# quorvana7-cli graph end to end: the real program drawing through its picture module. The
# test itself reads the pictures with Qt; the program under test must not need it.
add_executable(qv7_graphimage_e2e_tests
    ChildProcess.cpp
    GraphImageEndToEndTest.cpp
    PrintPdfEndToEndTest.cpp
)
target_link_libraries(qv7_graphimage_e2e_tests PRIVATE qv7qt GTest::gtest GTest::gtest_main)
target_compile_definitions(qv7_graphimage_e2e_tests PRIVATE
    QV7_CLI_BINARY="$<TARGET_FILE:quorvana7-cli>"
    QV7_GRAPH_MODULE="$<TARGET_FILE:qv7graphimage>"
    QV7_GRAPH_MODULE_FROM_BIN="${QV7_GRAPH_MODULE_FROM_BIN}")
add_dependencies(qv7_graphimage_e2e_tests quorvana7-cli qv7graphimage)
gtest_discover_tests(qv7_graphimage_e2e_tests DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300 ENVIRONMENT QT_QPA_PLATFORM=offscreen)
