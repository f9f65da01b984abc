# The Qt-free model: simulation state, model, number texts and their reader, the number print
# form, messages and field rules. They live in core/ and build into zorv_model, which does not
# link Qt; tools/check_layers.cmake also keeps them from including the rest of core/.
set(ZORV_MODEL_FILES
  core/CalcModel.cpp core/CalcModel.h
  core/FieldRules.cpp core/FieldRules.h
  core/FormatNum.cpp core/FormatNum.h
  core/MessageTable.cpp core/MessageTable.h
  core/NumberPrintForm.cpp core/NumberPrintForm.h
  core/NumberText.cpp core/NumberText.h
  core/RecordSchema.h
  core/SavedInputs.h
  core/SimulationState.h)
