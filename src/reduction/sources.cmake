# The core files of this folder (Qt Core and Network only); its widgets are the files of ui/.
list(APPEND SARVELLO_CORE_SOURCES
    reduction/WheelTable.h
    reduction/WheelTable.cpp
    reduction/WheelTableWriter.h
    reduction/WheelTableWriter.cpp
    reduction/WheelTextReader.h
    reduction/WheelTextReader.cpp
    reduction/WheelUpdate.h
    reduction/WheelUpdate.cpp
    reduction/CombinationMetrics.h
    reduction/CombinationMetrics.cpp
    reduction/FilterSettings.h
    reduction/FilterSettings.cpp
    reduction/NumberSet.h
    reduction/NumberSet.cpp
    reduction/FilterPlan.h
    reduction/FilterPlan.cpp
    reduction/FastFilterKernel.h
    reduction/FastFilterKernel.cpp
    reduction/FilterEngine.h
    reduction/FilterEngine.cpp
    reduction/NumberSetGenerator.h
    reduction/NumberSetGenerator.cpp
    reduction/FilterKeys.h
    reduction/FilterKeys.cpp
    reduction/FilterScheme.h
    reduction/FilterScheme.cpp
    reduction/ResultIndex.h
    reduction/ResultIndex.cpp
    reduction/ReductionRun.h
    reduction/ReductionRun.cpp
    reduction/ReductionLayout.h
    reduction/ReductionLayout.cpp
)
# The filter kernel is the hot loop of a reduction; it gains from the unrolling of -O3.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/FastFilterKernel.cpp PROPERTIES COMPILE_OPTIONS "$<$<NOT:$<CONFIG:Debug>>:-O3>")
