; What the Windows installer does beyond CMake's own installer script, which
; includes this file before its pages (cmake/windows_package.cmake): the
; Start-menu shortcuts, the folder the programs start in, and the README on
; the last page.

; The folder the shortcuts start the programs in: tieval in the documents
; (the documents every user shares when installed for all users), where the
; files the programs write may go and the examples are at hand. The uninstaller
; leaves it: it holds the user's files.
!define TIE_START_FOLDER "$DOCUMENTS\tieval"

!define MUI_STARTMENUPAGE_DEFAULTFOLDER "tieval"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Show the README"

; A shortcut's working folder is the output folder when it is made.
!macro TieShortcuts
  SetOutPath "${TIE_START_FOLDER}"
  CreateShortCut "$SMPROGRAMS\$STARTMENU_FOLDER\tieval.lnk" "$INSTDIR\tieval.exe" "" "" 0 \
    SW_SHOWNORMAL "" "Evaluates a thermal ageing test"
  CreateShortCut "$SMPROGRAMS\$STARTMENU_FOLDER\entry.lnk" "$INSTDIR\entry.exe" "" "" 0 \
    SW_SHOWNORMAL "" "Enters the results of a thermal ageing test"
  CreateShortCut "$SMPROGRAMS\$STARTMENU_FOLDER\rte.lnk" "$INSTDIR\rte.exe" "" "" 0 \
    SW_SHOWNORMAL "" "Computes the relative thermal endurance of a material"
  CreateShortCut "$SMPROGRAMS\$STARTMENU_FOLDER\README.lnk" "$INSTDIR\README.txt"
  ; The options page's "Desktop Icon": tieval on the desktop.
  StrCmp $INSTALL_DESKTOP "1" 0 +2
    CreateShortCut "$DESKTOP\tieval.lnk" "$INSTDIR\tieval.exe" "" "" 0 \
      SW_SHOWNORMAL "" "Evaluates a thermal ageing test"
  SetOutPath "$INSTDIR"
!macroend

; $MUI_TEMP: the Start-menu folder, in the uninstaller.
!macro TieDeleteShortcuts
  Delete "$SMPROGRAMS\$MUI_TEMP\tieval.lnk"
  Delete "$SMPROGRAMS\$MUI_TEMP\entry.lnk"
  Delete "$SMPROGRAMS\$MUI_TEMP\rte.lnk"
  Delete "$SMPROGRAMS\$MUI_TEMP\README.lnk"
  Delete "$DESKTOP\tieval.lnk"
!macroend

; The start folder, made with a copy of each example it does not hold yet: an
; example the user has changed, or a file of the same name, stays as it is.
!macro TieStartFolder
  CreateDirectory "${TIE_START_FOLDER}"
  FindFirst $0 $1 "$INSTDIR\examples\*"
  tie_example:
    StrCmp $1 "" tie_examples_done
    IfFileExists "$INSTDIR\examples\$1\*.*" tie_example_next  ; . and ..
    IfFileExists "${TIE_START_FOLDER}\$1" tie_example_next
    CopyFiles /SILENT "$INSTDIR\examples\$1" "${TIE_START_FOLDER}\$1"
  tie_example_next:
    FindNext $0 $1
    Goto tie_example
  tie_examples_done:
  FindClose $0
!macroend
