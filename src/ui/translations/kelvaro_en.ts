<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>kelvaro::FastRunView</name>
    <message>
        <source>斜め走行の最短経路を表示</source>
        <translation>Show the fastest route with diagonals</translation>
    </message>
    <message>
        <source>斜め最短経路|走行の終わりに斜め走行の最速経路を迷路ウインドに描く</source>
        <translation>Route with diagonals|Draw the fastest route with diagonals on the maze window at the end of a run</translation>
    </message>
    <message>
        <source>走行プロファイルファイル...</source>
        <translation>Motion profile file...</translation>
    </message>
    <message>
        <source>走行プロファイル|探索時間と最短走行の時間を求める走行モデルをファイルから読む</source>
        <translation>Motion profile|Read the motion model that times the search and the fast runs from a file</translation>
    </message>
    <message>
        <source>迷路サイズ別の既定の走行プロファイル</source>
        <translation>Default motion profile by maze size</translation>
    </message>
    <message>
        <source>既定の走行プロファイル|16×16を超える迷路はハーフサイズ、それ以外はクラシック</source>
        <translation>Default motion profile|Half size for a maze larger than 16×16, classic for the others</translation>
    </message>
    <message>
        <source>走行プロファイルを開く</source>
        <translation>Open motion profile</translation>
    </message>
    <message>
        <source>走行プロファイル(*.toml)</source>
        <translation>Motion profiles (*.toml)</translation>
    </message>
    <message>
        <source>すべてのファイル(*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>%1: 探索時間 %2 s&#x3000;最短走行 %3 s&#x3000;斜め走行 %4 s</source>
        <translation>%1: search time %2 s   fast run %3 s   with diagonals %4 s</translation>
    </message>
</context>
<context>
    <name>kelvaro::MouseLogDock</name>
    <message>
        <source>マウスプログラムのログ</source>
        <translation>Mouse program log</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>一時停止|マウスプログラムの走行を一時停止・再開する</source>
        <translation>Pause|Pause or resume the mouse program</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>マウスプログラムを終わらせる</source>
        <translation>End the mouse program</translation>
    </message>
    <message>
        <source>リセット</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>wasReset が ackReset まで true を返す</source>
        <translation>wasReset answers true until ackReset</translation>
    </message>
    <message>
        <source>すべてコピー</source>
        <translation>Copy all</translation>
    </message>
    <message>
        <source>消去</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>再開</source>
        <translation>Resume</translation>
    </message>
</context>
<context>
    <name>kelvaro::MouseProgramCommand</name>
    <message>
        <source>プログラムが終了しました (終了コード %1)</source>
        <translation>The program exited (exit code %1)</translation>
    </message>
    <message>
        <source>不正なコマンドで終了しました</source>
        <translation>Ended at an invalid command</translation>
    </message>
    <message>
        <source>移動の上限に達しました</source>
        <translation>The move limit was reached</translation>
    </message>
    <message>
        <source>コマンド数の上限に達しました</source>
        <translation>The command limit was reached</translation>
    </message>
    <message>
        <source>制限時間を超えました</source>
        <translation>The time limit was exceeded</translation>
    </message>
    <message>
        <source>衝突で停止しました</source>
        <translation>Stopped at a crash</translation>
    </message>
    <message>
        <source>停止しました</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>マウスプログラムが%1行目で不正なコマンドを送ったため、走行を終えました。
理由: %2</source>
        <translation>The mouse program sent an invalid command on line %1, so the run has ended.
Reason: %2</translation>
    </message>
    <message>
        <source>%1 に書き込めません</source>
        <translation>Cannot write to %1</translation>
    </message>
    <message>
        <source>次のマウスプログラム走行のため終了しました</source>
        <translation>Ended for the next mouse program run</translation>
    </message>
    <message>
        <source>コマンドラインを読めません: %1</source>
        <translation>Cannot read the command line: %1</translation>
    </message>
    <message>
        <source>マウスプログラムを起動できません。
%1</source>
        <translation>The mouse program cannot be started.
%1</translation>
    </message>
    <message>
        <source>迷路ウインドが閉じられました</source>
        <translation>The maze window was closed</translation>
    </message>
    <message>
        <source>%1区画</source>
        <translation>%1 cells</translation>
    </message>
    <message>
        <source>ゴール到達 %1区画</source>
        <translation>Goal reached after %1 cells</translation>
    </message>
    <message>
        <source>ゴール未到達</source>
        <translation>Goal not reached</translation>
    </message>
    <message>
        <source>%1

走行 %2区画
ターン %3回
衝突 %4回
スコア %5

%6</source>
        <translation>%1

Moved %2 cells
Turns: %3
Crashes: %4
Score: %5

%6</translation>
    </message>
    <message>
        <source>終了: %1</source>
        <translation>End: %1</translation>
    </message>
    <message>
        <source>走行終了</source>
        <translation>Run finished</translation>
    </message>
    <message>
        <source>メインウィンドウが閉じられたため終了しました</source>
        <translation>Ended: the main window was closed</translation>
    </message>
    <message>
        <source>迷路ウインドが閉じられたため終了しました</source>
        <translation>Ended: the maze window was closed</translation>
    </message>
    <message>
        <source>マウス内部情報のウインドが閉じられたため終了しました</source>
        <translation>Ended: the mouse view was closed</translation>
    </message>
</context>
<context>
    <name>kelvaro::MouseProgramDialog</name>
    <message>
        <source>マウスプログラム走行</source>
        <translation>Run Mouse Program</translation>
    </message>
    <message>
        <source>例: ./flood_mouse --fast</source>
        <translation>e.g. ./flood_mouse --fast</translation>
    </message>
    <message>
        <source>プログラムとその引数。シェルは使わず、引用符で空白を含む引数を書けます。</source>
        <translation>The program and its arguments. No shell is used; quotes keep spaces inside an argument.</translation>
    </message>
    <message>
        <source>空欄: Kelvaro の作業フォルダ</source>
        <translation>Empty: Kelvaro&apos;s working folder</translation>
    </message>
    <message>
        <source>参照...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>1 が最も遅く、10 は待ち時間なし</source>
        <translation>1 is the slowest, 10 does not wait</translation>
    </message>
    <message>
        <source> 半区画</source>
        <translation> half cells</translation>
    </message>
    <message>
        <source> 秒</source>
        <translation> s</translation>
    </message>
    <message>
        <source>プログラムが考えている時間の合計。表示の待ちと一時停止は数えません。</source>
        <translation>The program&apos;s own thinking time; the animation&apos;s waits and pauses do not count.</translation>
    </message>
    <message>
        <source>コマンドライン</source>
        <translation>Command line</translation>
    </message>
    <message>
        <source>作業フォルダ</source>
        <translation>Working folder</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>移動の上限</source>
        <translation>Move limit</translation>
    </message>
    <message>
        <source>制限時間</source>
        <translation>Time limit</translation>
    </message>
    <message>
        <source>走行</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>kelvaro::MouseProgramRun</name>
    <message>
        <source>作業フォルダ「%1」がありません。</source>
        <translation>The working folder &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>プログラム「%1」が PATH の中に見つかりません。</source>
        <translation>The program &quot;%1&quot; is not found in PATH.</translation>
    </message>
    <message>
        <source>プログラム「%1」が見つかりません。</source>
        <translation>The program &quot;%1&quot; is not found.</translation>
    </message>
    <message>
        <source>「%1」はフォルダです。</source>
        <translation>&quot;%1&quot; is a folder.</translation>
    </message>
    <message>
        <source>プログラム「%1」には実行の許可がありません。</source>
        <translation>The program &quot;%1&quot; is not executable.</translation>
    </message>
    <message>
        <source>コマンドラインが空です。</source>
        <translation>The command line is empty.</translation>
    </message>
    <message>
        <source>プログラム「%1」を起動できません: %2</source>
        <translation>Cannot start the program &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>開始: %1</source>
        <translation>Start: %1</translation>
    </message>
    <message>
        <source>ackReset: スタート区画に戻りました</source>
        <translation>ackReset: back at the start cell</translation>
    </message>
    <message>
        <source>不正なコマンド (%1行目): %2</source>
        <translation>Invalid command (line %1): %2</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>再開</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>リセット要求: wasReset は ackReset まで true を返します</source>
        <translation>Reset requested: wasReset answers true until ackReset</translation>
    </message>
</context>
<context>
    <name>kelvaro::RunTimeline</name>
    <message>
        <source>最初の歩 (Home)</source>
        <translation>First step (Home)</translation>
    </message>
    <message>
        <source>1歩戻る (←)</source>
        <translation>One step back (←)</translation>
    </message>
    <message>
        <source>1歩進む (→)</source>
        <translation>One step forward (→)</translation>
    </message>
    <message>
        <source>最後の歩 (End)</source>
        <translation>Last step (End)</translation>
    </message>
    <message>
        <source>歩数マップ</source>
        <translation>Step map</translation>
    </message>
    <message>
        <source>この歩で立てた計画の歩数マップを重ねる</source>
        <translation>Overlay the step map of the plan in force at this step</translation>
    </message>
    <message>
        <source>ヒートマップ</source>
        <translation>Heat map</translation>
    </message>
    <message>
        <source>区画に入った回数で色分けする</source>
        <translation>Colour cells by how often the mouse entered them</translation>
    </message>
    <message>
        <source>%1 / %2歩</source>
        <translation>step %1 / %2</translation>
    </message>
</context>
<context>
    <name>kelvaro::TAboutBox</name>
    <message>
        <source>バージョン情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>kelvaro::TFRun</name>
    <message>
        <source>斜め優先</source>
        <translation>Diagonals first</translation>
    </message>
    <message>
        <source>区画数優先</source>
        <translation>Fewest cells</translation>
    </message>
    <message>
        <source>直線優先１</source>
        <translation>Straights first 1</translation>
    </message>
    <message>
        <source>直線優先２</source>
        <translation>Straights first 2</translation>
    </message>
    <message>
        <source>直線優先３</source>
        <translation>Straights first 3</translation>
    </message>
    <message>
        <source>直線優先４</source>
        <translation>Straights first 4</translation>
    </message>
    <message>
        <source>直線優先５</source>
        <translation>Straights first 5</translation>
    </message>
    <message>
        <source>探索アルゴリズム０</source>
        <translation>Search algorithm 0</translation>
    </message>
    <message>
        <source>未探査の区画が無くなるまでスタートとゴールの間を往復する</source>
        <translation>Goes back and forth between start and goal until no unexplored cell is left</translation>
    </message>
    <message>
        <source>探索アルゴリズム１</source>
        <translation>Search algorithm 1</translation>
    </message>
    <message>
        <source>スタートからゴールまでの最短コース上の未探査区画に向かって探索する</source>
        <translation>Explores towards the unexplored cells on the shortest route from start to goal</translation>
    </message>
    <message>
        <source>探索アルゴリズム２</source>
        <translation>Search algorithm 2</translation>
    </message>
    <message>
        <source>スタートとゴールの間を往復するが現在位置から目的地までが通過済なら目的地を変更する</source>
        <translation>Goes back and forth between start and goal, but changes the destination when the way to it is already explored</translation>
    </message>
    <message>
        <source>探索アルゴリズム３</source>
        <translation>Search algorithm 3</translation>
    </message>
    <message>
        <source>最初のゴール後スタートからゴールまでの最短コース上の未探査区画に向かって探索する</source>
        <translation>After the first goal, explores towards the unexplored cells on the shortest route from start to goal</translation>
    </message>
    <message>
        <source>走行</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>走行速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>歩数マップを表示する</source>
        <translation>Show step map</translation>
    </message>
</context>
<context>
    <name>kelvaro::TFgoal</name>
    <message>
        <source>迷路設定</source>
        <translation>Maze settings</translation>
    </message>
    <message>
        <source>迷路サイズ</source>
        <translation>Maze size</translation>
    </message>
    <message>
        <source>×</source>
        <translation>×</translation>
    </message>
    <message>
        <source>ゴール位置１</source>
        <translation>Goal 1</translation>
    </message>
    <message>
        <source>ゴール位置２</source>
        <translation>Goal 2</translation>
    </message>
    <message>
        <source>ゴール位置３</source>
        <translation>Goal 3</translation>
    </message>
    <message>
        <source>ゴール位置４</source>
        <translation>Goal 4</translation>
    </message>
</context>
<context>
    <name>kelvaro::TMDIChild</name>
    <message>
        <source>マウス内部情報</source>
        <translation>Mouse view</translation>
    </message>
</context>
<context>
    <name>kelvaro::TMainForm</name>
    <message>
        <source>NONAME</source>
        <translation>NONAME</translation>
    </message>
    <message>
        <source>迷路データファイル(*.maz)</source>
        <translation>Maze files (*.maz)</translation>
    </message>
    <message>
        <source>すべてのファイル(*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>迷路データファイル(バイナリ)</source>
        <translation>Maze file (binary)</translation>
    </message>
    <message>
        <source>迷路データファイル(テキスト)</source>
        <translation>Maze file (text)</translation>
    </message>
    <message>
        <source>全てのファイル(*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>新規作成(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>新規|新規ファイルの作成</source>
        <translation>New|Create a new file</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>開く|ファイルを開く</source>
        <translation>Open|Open a file</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>閉じる|現在のファイルを閉じる</source>
        <translation>Close|Close the current file</translation>
    </message>
    <message>
        <source>上書き保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>保存|現在のファイルを保存</source>
        <translation>Save|Save the current file</translation>
    </message>
    <message>
        <source>名前をつけて保存(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>別名保存|ファイルに別の名前をつけて保存</source>
        <translation>Save As|Save the file under another name</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>終了|アプリケーションの終了</source>
        <translation>Exit|Exit the application</translation>
    </message>
    <message>
        <source>切り取り(&amp;T)</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>切り取り|選択部分を削除しｋリップボードに送る</source>
        <translation>Cut|Remove the selection and put it on the clipboard</translation>
    </message>
    <message>
        <source>コピー(&amp;C)...</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>コピー|選択部分をコピーしクリップボードに送る</source>
        <translation>Copy|Copy the selection to the clipboard</translation>
    </message>
    <message>
        <source>貼り付け(&amp;P)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>貼り付け|クリップボードの内容を挿入</source>
        <translation>Paste|Insert the contents of the clipboard</translation>
    </message>
    <message>
        <source>重ねて表示(&amp;C)</source>
        <translation>&amp;Cascade</translation>
    </message>
    <message>
        <source>並べて表示</source>
        <translation>Cascade</translation>
    </message>
    <message>
        <source>水平に並べて表示(&amp;H)</source>
        <translation>Tile &amp;Horizontally</translation>
    </message>
    <message>
        <source>水平に並べて表示</source>
        <translation>Tile horizontally</translation>
    </message>
    <message>
        <source>垂直に並べて表示(&amp;V)</source>
        <translation>Tile &amp;Vertically</translation>
    </message>
    <message>
        <source>垂直に並べて表示</source>
        <translation>Tile vertically</translation>
    </message>
    <message>
        <source>すべてを最小化(&amp;M)</source>
        <translation>&amp;Minimize All</translation>
    </message>
    <message>
        <source>すべてを最小化</source>
        <translation>Minimize all</translation>
    </message>
    <message>
        <source>アイコンの整列(&amp;A)</source>
        <translation>&amp;Arrange Icons</translation>
    </message>
    <message>
        <source>アイコンの整列</source>
        <translation>Arrange icons</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>バージョン情報|バージョンなど固有情報を表示</source>
        <translation>About|Show the version and other program information</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>走行|迷路を探索して最短経路を求める</source>
        <translation>Run|Explore the maze and find the shortest route</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>ファイル関連の機能</source>
        <translation>File commands</translation>
    </message>
    <message>
        <source>迷路ウインド新規作成(&amp;N)</source>
        <translation>&amp;New Maze Window</translation>
    </message>
    <message>
        <source>新規|新しい迷路ウインドを開く</source>
        <translation>New|Open a new maze window</translation>
    </message>
    <message>
        <source>迷路データファイルを開く(&amp;O)</source>
        <translation>&amp;Open Maze File...</translation>
    </message>
    <message>
        <source>迷路ウインドを閉じる(&amp;C)</source>
        <translation>&amp;Close Maze Window</translation>
    </message>
    <message>
        <source>迷路データの上書き保存(&amp;S)</source>
        <translation>&amp;Save Maze</translation>
    </message>
    <message>
        <source>保存|現在の迷路データをファイルに保存</source>
        <translation>Save|Save the current maze to its file</translation>
    </message>
    <message>
        <source>迷路データに名前をつけて保存(&amp;A)...</source>
        <translation>Save Maze &amp;As...</translation>
    </message>
    <message>
        <source>別名保存|迷路データに名前を付けてファイルに保存</source>
        <translation>Save As|Save the maze to a file under a new name</translation>
    </message>
    <message>
        <source>走行</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>迷路設定</source>
        <translation>Maze settings</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>Japanese</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>ウィンドウ(&amp;W)</source>
        <translation>&amp;Window</translation>
    </message>
    <message>
        <source>ウィンドウ操作の機能</source>
        <translation>Window commands</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>ヘルプトピック</source>
        <translation>Help topics</translation>
    </message>
    <message>
        <source>開く|迷路データファイルを開く</source>
        <translation>Open|Open a maze file</translation>
    </message>
    <message>
        <source>保存|迷路データをファイルに保存</source>
        <translation>Save|Save the maze to a file</translation>
    </message>
    <message>
        <source>表示言語は次回の起動から変わります。</source>
        <translation>The display language changes at the next start.</translation>
    </message>
    <message>
        <source>%1 に書き込めません</source>
        <translation>Cannot write to %1</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>名前を付けて保存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>%1歩</source>
        <translation>%1 steps</translation>
    </message>
    <message>
        <source>探索終了</source>
        <translation>Exploration finished</translation>
    </message>
    <message>
        <source>探索不能</source>
        <translation>No route found</translation>
    </message>
    <message>
        <source>探索歩数 %1歩</source>
        <translation>Exploration steps: %1</translation>
    </message>
    <message>
        <source>探索歩数 %1歩

最短経路 %2歩%3折</source>
        <translation>Exploration steps: %1

Shortest route: %2 cells, %3 turns</translation>
    </message>
    <message>
        <source>迷路サイズ %1×%2</source>
        <translation>the maze size %1×%2</translation>
    </message>
    <message>
        <source>ゴール %1</source>
        <translation>the goals %1</translation>
    </message>
    <message>
        <source>このファイルには%1が記されています。
迷路設定に反映しますか？</source>
        <translation>This file gives %1.
Apply this to the maze settings?</translation>
    </message>
    <message>
        <source>、</source>
        <translation> and </translation>
    </message>
    <message>
        <source>走行記録を保存(&amp;R)...</source>
        <translation>Save Run Record(&amp;R)...</translation>
    </message>
    <message>
        <source>走行記録を保存|迷路と設定を含む走行の記録をファイルに保存</source>
        <translation>Save run record|Save the record of a run, with its maze and settings, to a file</translation>
    </message>
    <message>
        <source>走行記録を開く(&amp;L)...</source>
        <translation>Open Run Record(&amp;L)...</translation>
    </message>
    <message>
        <source>走行記録を開く|保存した走行をマウス内部情報で再生する</source>
        <translation>Open run record|Replay a saved run in a mouse view window</translation>
    </message>
    <message>
        <source>走行記録ファイル(*.jsonl)</source>
        <translation>Run records (*.jsonl)</translation>
    </message>
    <message>
        <source>走行記録を保存</source>
        <translation>Save Run Record</translation>
    </message>
    <message>
        <source>走行記録を保存できません: %1</source>
        <translation>Cannot save the run record: %1</translation>
    </message>
    <message>
        <source>走行記録を開く</source>
        <translation>Open Run Record</translation>
    </message>
    <message>
        <source>走行記録を読めません: %1</source>
        <translation>Cannot read the run record: %1</translation>
    </message>
    <message>
        <source>%1: この走行記録は再生すると一致しません (%2)</source>
        <translation>%1: this run record does not replay the same (%2)</translation>
    </message>
    <message>
        <source>走行中に迷路が変わったため、この走行は再生できません</source>
        <translation>The maze changed during the run, so this run cannot be replayed</translation>
    </message>
    <message>
        <source>マウスプログラム走行</source>
        <translation>Run Mouse Program</translation>
    </message>
    <message>
        <source>マウスプログラム|自作のマウスプログラムで迷路を走行する</source>
        <translation>Mouse program|Run your own mouse program in the maze</translation>
    </message>
    <message>
        <source>%1 の壁の変更を保存しますか？</source>
        <translation>Save the wall changes to %1?</translation>
    </message>
</context>
</TS>
