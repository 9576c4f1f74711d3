; A Fernwink started from $INSTDIR\fernwink.exe must end before its files
; are put down anew or taken away: Windows does not replace or delete a
; running program's file. It is found as a later start of the program
; finds an earlier one, by its main window (of the program's windows
; the one with no owner and a caption: the popup and the clock have
; neither caption nor owner), whatever folder it keeps its files in; it is asked to close as its close box would, which writes
; config.ini and lastkm.kmap. A silent run closes it without asking, and
; if it stays (a box of its own holds the close up) ends it as the end of
; the session would, which no box holds up. One that still runs is told
; of and nothing is changed.
!define PROGRAM_WINDOW_CLASS "FernwinkForm"
; How long a close may take: the phone's disconnect answer among it.
!define PROGRAM_CLOSE_WAIT_MS 10000
!define PROGRAM_END_WAIT_MS 6000
!define ENDSESSION_CLOSEAPP 1
!define GW_OWNER 4
!ifndef GWL_STYLE
  !define GWL_STYLE -16
!endif
!ifndef WS_CAPTION
  !define WS_CAPTION 0x00C00000
!endif

!macro RUNNING_PROGRAM_FUNCTIONS UN
; The main window of a running installed Fernwink in $R0 (0: none runs)
; and a handle of its process, to wait on, in $R1.
Function ${UN}FindRunningProgram
  StrCpy $R0 0
  StrCpy $R1 0
  StrCpy $R2 0
  ${Do}
    System::Call 'user32::FindWindowExW(p 0, p R2, w "${PROGRAM_WINDOW_CLASS}", p 0) p .R2'
    ${If} $R2 = 0
      ${ExitDo}
    ${EndIf}
    System::Call 'user32::GetWindow(p R2, i ${GW_OWNER}) p .R3'
    System::Call 'user32::GetWindowLongW(p R2, i ${GWL_STYLE}) i .R4'
    IntOp $R4 $R4 & ${WS_CAPTION}
    ${If} $R3 = 0
    ${AndIf} $R4 = ${WS_CAPTION}
      System::Call 'user32::GetWindowThreadProcessId(p R2, *i .R4)'
      ; SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION
      System::Call 'kernel32::OpenProcess(i 0x101000, i 0, i R4) p .R5'
      ${If} $R5 <> 0
        System::Call 'kernel32::QueryFullProcessImageNameW(p R5, i 0, w .R6, *i ${NSIS_MAX_STRLEN}) i .R7'
        ; StrCmp is blind to case, as the file system is.
        ${If} $R7 <> 0
        ${AndIf} $R6 == "$INSTDIR\fernwink.exe"
          StrCpy $R0 $R2
          StrCpy $R1 $R5
          ${ExitDo}
        ${EndIf}
        System::Call 'kernel32::CloseHandle(p R5)'
      ${EndIf}
    ${EndIf}
  ${Loop}
FunctionEnd

Function ${UN}CloseRunningProgram
  ${Do}
    Call ${UN}FindRunningProgram
    ${If} $R0 = 0
      ${ExitDo}
    ${EndIf}
    ${IfNot} ${Silent}
      MessageBox MB_OKCANCEL|MB_ICONQUESTION "$(RunningAsk)" IDOK close
      System::Call 'kernel32::CloseHandle(p R1)'
      SetErrorLevel 2
      Abort "$(RunningNotClosed)"
    ${EndIf}
    close:
    DetailPrint "$(RunningClosing)"
    System::Call 'user32::PostMessageW(p R0, i ${WM_CLOSE}, p 0, p 0)'
    System::Call 'kernel32::WaitForSingleObject(p R1, i ${PROGRAM_CLOSE_WAIT_MS}) i .R7'
    ${If} $R7 <> 0
    ${AndIf} ${Silent}
      SendMessage $R0 ${WM_QUERYENDSESSION} 0 ${ENDSESSION_CLOSEAPP} /TIMEOUT=5000
      SendMessage $R0 ${WM_ENDSESSION} 1 ${ENDSESSION_CLOSEAPP} /TIMEOUT=${PROGRAM_END_WAIT_MS}
      System::Call 'kernel32::WaitForSingleObject(p R1, i ${PROGRAM_END_WAIT_MS}) i .R7'
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p R1)'
    ${If} $R7 <> 0
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(RunningStays)" /SD IDCANCEL IDRETRY retry
      SetErrorLevel 2
      Abort "$(RunningNotClosed)"
      retry:
    ${EndIf}
  ${Loop}
FunctionEnd
!macroend
!insertmacro RUNNING_PROGRAM_FUNCTIONS ""
!insertmacro RUNNING_PROGRAM_FUNCTIONS "un."
