# The guide's voice clips, spoken at build time from the Japanese text table
# into the generated resource root (never committed). Re-runs only when the
# tables that name the clips or the script change.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(MORV_ESPEAK_NG espeak-ng)
find_program(MORV_KAKASI kakasi)
if(NOT MORV_ESPEAK_NG OR NOT MORV_KAKASI)
  message(FATAL_ERROR "The voice clips need espeak-ng and kakasi; run scripts/install-deps.sh")
endif()

set(MORV_VOICE_CLIP_TABLES
  ${MORV_RESOURCES_DIR}/MasterData/ja/master_LocalizedData.json
  ${MORV_RESOURCES_DIR}/MasterData/master_NavigatorSpeechAction.json
  ${MORV_RESOURCES_DIR}/MasterData/master_FishingPlayer.json
  ${MORV_RESOURCES_DIR}/MasterData/master_Fish.json
  ${MORV_RESOURCES_DIR}/MasterData/master_Event.json
  ${MORV_RESOURCES_DIR}/MasterData/master_Rod.json
  ${MORV_RESOURCES_DIR}/MasterData/master_Bait.json)
set(MORV_VOICE_CLIP_STAMP ${MORV_GENERATED_RESOURCES_DIR}/voice-clips.stamp)

add_custom_command(
  OUTPUT ${MORV_VOICE_CLIP_STAMP}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/generate-voice-clips.py
          --master-data ${MORV_RESOURCES_DIR}/MasterData
          --out ${MORV_GENERATED_RESOURCES_DIR}
          --stamp ${MORV_VOICE_CLIP_STAMP}
          --voice-bank ${MORV_RESOURCES_DIR}/Sound/Voice.json
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/generate-voice-clips.py ${MORV_VOICE_CLIP_TABLES} ${MORV_RESOURCES_DIR}/Sound/Voice.json
  COMMENT "Speaking the guide's voice clips"
  VERBATIM)
add_custom_target(morv_voice_clips ALL DEPENDS ${MORV_VOICE_CLIP_STAMP})
