# Interface and small-table texts for the content generator ("key|ja|en|ko|zh-CN|zh-TW").
# StringUITable keys are the Japanese source texts themselves, so their ja field repeats the key.

UI = """
XXXを達成しました|{0}を達成しました|Achievement unlocked: {0}|{0} 달성!|达成了{0}|達成了{0}
XがY以上のときZ|XがY以上のときZ|Z when X is Y or more|X가 Y 이상일 때 Z|X达到Y以上时Z|X達到Y以上時Z
Xが不足しています|Xが不足しています|Not enough X|X이(가) 부족합니다|X不足|X不足
{0}が不足しています|{0}が不足しています|Not enough {0}|{0}이(가) 부족합니다|{0}不足|{0}不足
Xが壊れました|Xが壊れました|X broke|X이(가) 고장 났습니다|X坏掉了|X壞掉了
Xで配信しよう|Xで配信しよう|Stream with X|X(으)로 방송하자|用X直播吧|用X直播吧
Xのアクションを実行しよう|Xのアクションを実行しよう|Use the X|X 액션을 실행하자|使用X吧|使用X吧
Xのスキルを発動しよう|Xのスキルを発動しよう|Trigger the X skill|X 스킬을 발동하자|发动X的技能吧|發動X的技能吧
Xを読もう|Xを読もう|Read X|X을(를) 읽자|阅读X吧|閱讀X吧
X人|X人|X|X명|X人|X人
XG|{0}G|{0} G|{0}G|{0}G|{0}G
データなし|データなし|No Data|데이터 없음|无存档|無存檔
X日|X日|X days|X일|X天|X天
X秒|X秒|X s|X초|X秒|X秒
Yの新しいカテゴリXが解放されました|Yの新しいカテゴリXが解放されました|New Y category unlocked: X|Y의 새 카테고리 X이(가) 해금되었습니다|Y的新分类X已解锁|Y的新分類X已解鎖
{0:N0}人|{0:N0}人|{0:N0}|{0:N0}명|{0:N0}人|{0:N0}人
お金|お金|Money|돈|金钱|金錢
この場所には設置できません|この場所には設置できません|Can't place it here|이곳에는 설치할 수 없습니다|无法放置在这里|無法放置在這裡
この機材は撤去できません|この機材は撤去できません|This item can't be removed|이 장비는 철거할 수 없습니다|该器材无法撤除|該器材無法撤除
この機材は移設できません|この機材は移設できません|This item can't be moved|이 장비는 옮길 수 없습니다|该器材无法移动|該器材無法移動
アクション可能な機材がありません|アクション可能な機材がありません|No equipment to use|사용할 수 있는 장비가 없습니다|没有可使用的器材|沒有可使用的器材
アクション回数|アクション回数|Uses|사용 횟수|使用次数|使用次數
オートモード有効確認説明|オートモードを有効にすると、ルヴィが自分で行動します。よろしいですか？|In auto mode Ruvi acts on her own. Turn it on?|자동 모드를 켜면 루비가 스스로 행동합니다. 켜시겠습니까?|开启自动模式后露薇会自行行动。确定开启吗？|開啟自動模式後露薇會自行行動。確定開啟嗎？
オートモード確認|オートモード確認|Auto Mode|자동 모드 확인|自动模式确认|自動模式確認
オートセーブに失敗しました|オートセーブに失敗しました|Autosave failed|자동 저장에 실패했습니다|自动保存失败|自動存檔失敗
カメラ切替|カメラ切替|Switch View|카메라 전환|切换视角|切換視角
カーソル移動|カーソル移動|Move Cursor|커서 이동|移动光标|移動游標
キャンセル|キャンセル|Cancel|취소|取消|取消
キーボード / マウス|キーボード / マウス|Keyboard / Mouse|키보드 / 마우스|键盘 / 鼠标|鍵盤 / 滑鼠
ゲーム|ゲーム|Gaming|게임|游戏|遊戲
ゲームパッド|ゲームパッド|Gamepad|게임패드|手柄|手把
サウンド|サウンド|Sound|사운드|声音|聲音
スキップ|スキップ|Skip|건너뛰기|跳过|跳過
スキル回数|スキル回数|Skill uses|스킬 횟수|技能次数|技能次數
スロットXにセーブします|スロットXにセーブします|Save to slot X?|슬롯 X에 저장합니다|保存到存档X|儲存到存檔X
スロットXにセーブデータを上書きします|スロットXにセーブデータを上書きします|Overwrite the save in slot X?|슬롯 X의 데이터를 덮어씁니다|覆盖存档X的数据|覆蓋存檔X的資料
スロットXをロードしますか|スロットXをロードしますか|Load slot X?|슬롯 X를 불러올까요?|读取存档X吗？|讀取存檔X嗎？
ズームアウト|ズームアウト|Zoom Out|축소|缩小|縮小
ズームイン|ズームイン|Zoom In|확대|放大|放大
セーブ|セーブ|Save|저장|保存|儲存
セーブしていないデータは保存されません|セーブしていないデータは保存されません|Unsaved progress will be lost|저장하지 않은 데이터는 사라집니다|未保存的数据将会丢失|未儲存的資料將會遺失
セーブするスロットを選んでください|セーブするスロットを選んでください|Choose a slot to save to|저장할 슬롯을 선택하세요|请选择保存的位置|請選擇儲存的位置
セーブ確認|セーブ確認|Save|저장 확인|保存确认|儲存確認
タイトルに戻りますか|タイトルに戻りますか|Return to the title screen?|타이틀로 돌아갈까요?|返回标题画面吗？|返回標題畫面嗎？
タイトルに戻る|タイトルに戻る|Back to Title|타이틀로 돌아가기|返回标题|返回標題
デフォルト|デフォルト|Default|기본값|默认|預設
トレンドで配信しよう|トレンドで配信しよう|Stream the trending category|트렌드로 방송하자|用热门分类直播吧|用熱門分類直播吧
トーク|トーク|Talk|토크|聊天|聊天
パワー|パワー|Power|파워|能量|能量
ファン|ファン|Fans|팬|粉丝|粉絲
ファンをX人にしよう|ファンをX人にしよう|Reach X fans|팬을 X명 모으자|让粉丝达到X人吧|讓粉絲達到X人吧
ファン数|ファン数|Fans|팬 수|粉丝数|粉絲數
ボイス|ボイス|Voice|보이스|声音|聲音
メニュー有効化|メニュー有効化|Menu|메뉴 활성화|打开菜单|開啟選單
メンタル|メンタル|Mental|멘탈|精神|精神
メンタル最大値|メンタル最大値|Max Mental|멘탈 최대치|精神上限|精神上限
ルヴィ|ルヴィ|Ruvi|루비|露薇|露薇
ルヴィのメンタルが崩壊しました|ルヴィのメンタルが崩壊しました|Ruvi's mental strength gave out|루비의 멘탈이 무너졌습니다|露薇的精神崩溃了|露薇的精神崩潰了
ルヴィの配信|ルヴィの配信|Ruvi's Stream|루비의 방송|露薇的直播|露薇的直播
ロード|ロード|Load|불러오기|读取|讀取
ロードするスロットを選んでください|ロードするスロットを選んでください|Choose a slot to load|불러올 슬롯을 선택하세요|请选择要读取的存档|請選擇要讀取的存檔
一定の時間ルヴィは活動できません|一定の時間ルヴィは活動できません|Ruvi needs some time off|당분간 루비는 활동할 수 없습니다|露薇暂时无法活动|露薇暫時無法活動
人|人||명|人|人
他の案件を実行中|他の案件を実行中|Busy with another job|다른 의뢰를 수행 중|正在执行其他委托|正在執行其他委託
ルヴィは今は出発できません|ルヴィは今は出発できません|Ruvi can't set out right now|루비는 지금 출발할 수 없습니다|露薇现在无法出发|露薇現在無法出發
企画|企画|Planning|기획|企划|企劃
休養中は配信できません|休養中は配信できません|No streaming while resting|휴식 중에는 방송할 수 없습니다|休养中无法直播|休養中無法直播
便利機能|便利機能|Shortcuts|편의 기능|便捷功能|便捷功能
全ステータス|全ステータス|All stats|모든 스테이터스|全部属性|全部屬性
全回復|全回復|Full recovery|완전 회복|完全恢复|完全恢復
受取済み|受取済み|Claimed|수령 완료|已领取|已領取
右回転|右回転|Rotate Right|오른쪽 회전|向右旋转|向右旋轉
回転|回転|Rotate|회전|旋转|旋轉
報酬X倍|報酬X倍|Reward ×X|보상 X배|奖励X倍|獎勵X倍
報酬を受け取る|報酬を受け取る|Claim Reward|보상 받기|领取奖励|領取獎勵
報酬受け取り済み|報酬受け取り済み|Reward Claimed|보상 수령 완료|奖励已领取|獎勵已領取
小|小|S|소|小|小
左回転|左回転|Rotate Left|왼쪽 회전|向左旋转|向左旋轉
序盤アドバイスイベント解放|序盤アドバイスイベント解放|Early advice events unlocked|초반 어드바이스 이벤트 해금|解锁前期建议事件|解鎖前期建議事件
建築データが見つかりません|建築データが見つかりません|No building data found|건축 데이터를 찾을 수 없습니다|找不到建筑数据|找不到建築資料
撤去|撤去|Remove|철거|撤除|撤除
撤去する機材がありません|撤去する機材がありません|Nothing to remove|철거할 장비가 없습니다|没有可撤除的器材|沒有可撤除的器材
撤去する機材を選択|撤去する機材を選択|Choose equipment to remove|철거할 장비 선택|选择要撤除的器材|選擇要撤除的器材
撤去モード|撤去モード|Remove Mode|철거 모드|撤除模式|撤除模式
新しいシナリオが解放されました|新しいシナリオが解放されました|A new episode is available|새 시나리오가 해금되었습니다|新剧情已解锁|新劇情已解鎖
既に機材が置いてあります|既に機材が置いてあります|Something is already here|이미 장비가 놓여 있습니다|这里已经放了器材|這裡已經放了器材
日本語|日本語|日本語|日本語|日本語|日本語
時間停止|時間停止|Pause Time|시간 정지|暂停时间|暫停時間
未達成|未達成|Not yet|미달성|未达成|未達成
案件をクリアしよう|案件をクリアしよう|Finish a job|의뢰를 완료하자|完成委托吧|完成委託吧
案件受注|案件受注|Take the Job|의뢰 수주|接受委托|接受委託
案件数X|案件数X|Job slots +X|의뢰 수 X|委托数X|委託數X
機材アクション|機材アクション|Equipment Action|장비 액션|器材行动|器材行動
機材スキル|機材スキル|Equipment Skill|장비 스킬|器材技能|器材技能
決定|決定|OK|결정|确定|確定
消費|消費|Cost|소비|消耗|消耗
無し|無し|None|없음|无|無
移動|移動|Move|이동|移动|移動
移設|移設|Move|이설|移动|移動
移設する機材がありません|移設する機材がありません|Nothing to move|옮길 장비가 없습니다|没有可移动的器材|沒有可移動的器材
移設する機材を選択|移設する機材を選択|Choose equipment to move|옮길 장비 선택|选择要移动的器材|選擇要移動的器材
移設モード|移設モード|Move Mode|이설 모드|移动模式|移動模式
移設先を選択|移設先を選択|Choose where to move it|옮길 위치 선택|选择移动位置|選擇移動位置
简体中文|简体中文|简体中文|简体中文|简体中文|简体中文
終盤アドバイスイベント解放|終盤アドバイスイベント解放|Late advice events unlocked|후반 어드바이스 이벤트 해금|解锁后期建议事件|解鎖後期建議事件
繁體中文|繁體中文|繁體中文|繁體中文|繁體中文|繁體中文
設置する機材を選択してください|設置する機材を選択してください|Choose equipment to place|설치할 장비를 선택하세요|请选择要放置的器材|請選擇要放置的器材
設置場所を選択|設置場所を選択|Choose a spot|설치 장소 선택|选择放置位置|選擇放置位置
設置範囲が収まりません|設置範囲が収まりません|It doesn't fit here|설치 범위가 맞지 않습니다|放不下|放不下
資材が不足しています|資材が不足しています|Not enough money|자금이 부족합니다|资金不足|資金不足
資金|資金|Funds|자금|资金|資金
達成済み|達成済み|Achieved|달성 완료|已达成|已達成
選択|選択|Select|선택|选择|選擇
配信|配信|Stream|방송|直播|直播
配信方針解放X|配信方針解放X|Policy unlocked: X|방송 방침 해금 X|解锁直播方针X|解鎖直播方針X
配信結果ランクXを達成しよう|配信結果ランクXを達成しよう|Get a rank X stream|방송 결과 랭크 X를 달성하자|让直播结果达到X级吧|讓直播結果達到X級吧
配信者|配信者|Streamer|방송인|主播|主播
配置上限数に達しています|配置上限数に達しています|Placement limit reached|배치 상한에 도달했습니다|已达到放置上限|已達到放置上限
配置効果|配置効果|Placement effect|배치 효과|放置效果|放置效果
配置決定|配置決定|Place|배치 결정|确定放置|確定放置
閉じる|閉じる|Close|닫기|关闭|關閉
"""

ITEMS = """
Item_Money_name|お金|Money|돈|金钱|金錢
Item_Mental_name|メンタル|Mental|멘탈|精神|精神
Item_Power_name|パワー|Power|파워|能量|能量
Item_Fans_name|ファン|Fans|팬|粉丝|粉絲
Item_MaxMental_name|メンタル最大値|Max Mental|멘탈 최대치|精神上限|精神上限
Item_Status_name|ステータス|Stats|스테이터스|属性|屬性
"""

STATUS_NAMES = """
Status_Planning_name|企画|Planning|기획|企划|企劃
Status_Talk_name|トーク|Talk|토크|聊天|聊天
Status_Voice_name|ボイス|Voice|보이스|声音|聲音
Status_Gameplay_name|ゲーム|Gaming|게임|游戏|遊戲
Status_All_name|全ステータス|All stats|모든 스테이터스|全部属性|全部屬性
None_name|なし|None|없음|无|無
Planning_name|企画配信|Planning|기획 방송|企划直播|企劃直播
Game_name|ゲーム配信|Gaming|게임 방송|游戏直播|遊戲直播
Talk_name|雑談配信|Talk|토크 방송|聊天直播|聊天直播
Voice_name|歌・ボイス配信|Voice|보이스 방송|歌唱直播|歌唱直播
Normal_name|通常|Normal|보통|普通|普通
High_name|高速|Fast|고속|快速|快速
"""

CATEGORIES = """
Planning01|お悩み相談|Advice Corner|고민 상담|烦恼咨询|煩惱諮詢
Planning02|料理チャレンジ|Cooking Challenge|요리 챌린지|料理挑战|料理挑戰
Planning03|お絵描き|Drawing|그림 그리기|画画|畫畫
Planning04|クイズ大会|Quiz Night|퀴즈 대회|知识问答|知識問答
Planning05|DIY工作|DIY Crafts|DIY 공작|手工DIY|手工DIY
Planning06|大型企画|Grand Project|대형 기획|大型企划|大型企劃
Talk01|雑談|Chatting|잡담|闲聊|閒聊
Talk02|朝の挨拶|Morning Greetings|아침 인사|早安问候|早安問候
Talk03|ニュース語り|News Talk|뉴스 이야기|新闻闲谈|新聞閒談
Talk04|深夜ラジオ|Late-Night Radio|심야 라디오|深夜电台|深夜電台
Talk05|質問コーナー|Q&A|질문 코너|提问环节|提問環節
Talk06|記念トーク|Anniversary Talk|기념 토크|纪念聊天|紀念聊天
Voice01|歌ってみた|Song Covers|커버곡|翻唱|翻唱
Voice02|朗読|Reading Aloud|낭독|朗读|朗讀
Voice03|ASMR|ASMR|ASMR|ASMR|ASMR
Voice04|弾き語り|Sing-Along|弹唱|弹唱|彈唱
Voice05|声真似|Impressions|성대모사|模仿声音|模仿聲音
Voice06|ライブ|Live Concert|라이브|演唱会|演唱會
Game01|アクション|Action|액션|动作|動作
Game02|パズル|Puzzle|퍼즐|解谜|解謎
Game03|RPG|RPG|RPG|角色扮演|角色扮演
Game04|ホラー|Horror|호러|恐怖|恐怖
Game05|レース|Racing|레이싱|竞速|競速
Game06|格闘|Fighting|격투|格斗|格鬥
Game07|リズム|Rhythm|리듬|节奏|節奏
Game08|シミュレーション|Simulation|시뮬레이션|模拟|模擬
Game09|耐久プレイ|Endurance Run|내구 플레이|耐久挑战|耐久挑戰
"""

POLICIES = """
Standard|標準|Standard|표준|标准|標準
QualityPriority|クオリティ重視|Quality First|퀄리티 중시|重视质量|重視品質
PowerSaving|省エネ|Power Saving|절약|节能|節能
Script|台本どおり|Scripted|대본대로|照剧本|照劇本
Comments|コメント重視|Chat First|댓글 중시|重视弹幕|重視留言
"""

MENTAL_COSTS = """
MentalCost_01|ちょっと疲れる|A little tiring|조금 피곤함|有点累|有點累
MentalCost_02|疲れる|Tiring|피곤함|累|累
MentalCost_03|かなり疲れる|Quite tiring|꽤 피곤함|相当累|相當累
MentalCost_04|ヘトヘト|Exhausting|녹초|精疲力竭|精疲力竭
MentalCost_05|限界ぎりぎり|At the limit|한계 직전|到达极限|到達極限
MentalCost_Advice_01|少し緊張|Slightly nervous|조금 긴장|有点紧张|有點緊張
MentalCost_Advice_02|緊張|Nervous|긴장|紧张|緊張
MentalCost_Advice_03|かなり緊張|Very nervous|꽤 긴장|很紧张|很緊張
MentalCost_Advice_04|プレッシャー|Pressure|압박|压力|壓力
MentalCost_Advice_05|大きなプレッシャー|Heavy pressure|큰 압박|巨大压力|巨大壓力
MentalCost_Advice_06|極限の集中|Total focus|극한의 집중|极限专注|極限專注
"""

COMMISSIONS = """
Commission01|コンビニの品出し|Stocking Shelves|편의점 진열|便利店上货|便利商店上貨
Commission02|八百屋の配達|Grocery Delivery|채소 배달|蔬果配送|蔬果配送
Commission03|メイド喫茶の看板娘|Café Poster Girl|메이드 카페 간판 아가씨|女仆咖啡厅招牌|女僕咖啡廳招牌
Commission04|ゲーム大会の実況|Tournament Commentary|게임 대회 중계|游戏比赛解说|遊戲比賽解說
Commission05|パーツの組み立て|Assembling Parts|부품 조립|组装配件|組裝配件
Commission06|映画の宣伝|Film Promotion|영화 홍보|电影宣传|電影宣傳
Commission07|アバターのモデル|Avatar Model|아바타 모델|虚拟形象模特|虛擬形象模特
Commission08|発声のお手本|Vocal Demonstration|발성 시범|发声示范|發聲示範
Commission09|食堂の食レポ|Diner Food Review|식당 맛 리뷰|食堂美食报道|食堂美食報導
Commission10|ブティックのモデル撮影|Boutique Photo Shoot|부티크 모델 촬영|精品店模特拍摄|精品店模特拍攝
Commission11|ふしぎな館の調査|Mansion Investigation|수상한 저택 조사|调查奇妙洋馆|調查奇妙洋館
"""

RUVI_CAMERA = """
RuviCameraComment01|もう……むり……|I can't... anymore...|이제…… 무리야……|已经……不行了……|已經……不行了……
RuviCameraComment02|いらっしゃいませー！|Welcome in!|어서 오세요!|欢迎光临！|歡迎光臨！
RuviCameraComment03|お野菜、届けに行ってきます！|Off to deliver the veggies!|채소 배달 다녀올게요!|去送蔬菜啦！|去送蔬菜啦！
RuviCameraComment04|おかえりなさいませ♪|Welcome home♪|어서 오세요, 주인님♪|欢迎回来♪|歡迎回來♪
RuviCameraComment05|おおっと、ここで逆転だー！|Whoa, what a comeback!|오오, 여기서 역전이다!|哦哦，这里逆转了！|哦哦，這裡逆轉了！
RuviCameraComment06|このネジ、どこだろう……|Where does this screw go...|이 나사, 어디더라……|这颗螺丝装哪……|這顆螺絲裝哪……
RuviCameraComment07|絶賛上映中です！|Now showing!|절찬 상영 중!|火热上映中！|熱映中！
RuviCameraComment08|新しい衣装、似合うかな？|Does the new outfit suit me?|새 의상 어울리려나?|新衣服适合我吗？|新衣服適合我嗎？
RuviCameraComment09|あー、あー、マイクテスト！|Ah, ah, mic test!|아, 아, 마이크 테스트!|啊、啊，麦克风测试！|啊、啊，麥克風測試！
RuviCameraComment10|このスープ、絶品です！|This soup is divine!|이 수프, 일품이에요!|这汤绝了！|這湯絕了！
RuviCameraComment11|ポーズ、こうですか？|Like this pose?|포즈, 이렇게요?|姿势是这样吗？|姿勢是這樣嗎？
RuviCameraComment12|次の企画、どうしようかな。|What should the next show be?|다음 기획 뭐로 하지.|下个企划做什么好呢。|下個企劃做什麼好呢。
RuviCameraComment13|すやぁ……|Zzz...|쿨쿨……|呼……呼……|呼……呼……
RuviCameraComment14|なんだか視線を感じる……|I feel like someone's watching...|왠지 시선이 느껴져……|总觉得有人在看……|總覺得有人在看……
RuviCameraComment15|この本、話のネタになりそう！|This book will make a good topic!|이 책, 이야깃거리가 되겠어!|这本书能当话题！|這本書能當話題！
RuviCameraComment16|いってきまーす！|I'm heading out!|다녀오겠습니다!|我出门啦！|我出門啦！
RuviCameraComment17|ただいま戻りました！|I'm back!|다녀왔습니다!|我回来啦！|我回來啦！
RuviCameraComment18|あと{0}日、ゆっくり休もう……|{0} more days of rest...|앞으로 {0}일, 푹 쉬자……|还要休息{0}天……|還要休息{0}天……
RuviCameraComment19|今日はなにをしようかな？|What shall I do today?|오늘은 뭘 할까?|今天做什么好呢？|今天做什麼好呢？
RuviCameraComment20|流行チェック中！|Catching up on trends!|유행 체크 중!|正在了解潮流！|正在了解潮流！
RuviCameraComment21|ららら～♪|La la la♪|랄랄라♪|啦啦啦～♪|啦啦啦～♪
RuviCameraComment22|ハイスコア更新！|New high score!|하이스코어 갱신!|刷新最高分！|刷新最高分！
RuviCameraComment23|{0}の案件、完了！|Job at the {0} done!|{0} 의뢰 완료!|{0}的委托完成！|{0}的委託完成！
RuviCameraComment24|{0}の案件、ボーナス{1}倍！|{0} job done with a ×{1} bonus!|{0} 의뢰, 보너스 {1}배!|{0}的委托，奖励{1}倍！|{0}的委託，獎勵{1}倍！
RuviCameraComment25|お仕事、がんばるぞ！|Time to work hard!|일, 열심히 하자!|工作加油！|工作加油！
RuviCameraComment18_One|あと{0}日、ゆっくり休もう……|{0} more day of rest...|앞으로 {0}일, 푹 쉬자……|还要休息{0}天……|還要休息{0}天……
"""

RUV_STREAM = """
StreamingRuviAction01|みんな、来てくれてありがとう！|Thanks for coming, everyone!|다들 와 줘서 고마워!|谢谢大家来看！|謝謝大家來看！
StreamingRuviAction02|盛り上がってきたね！|It's heating up!|분위기 달아오르네!|气氛热起来了！|氣氛熱起來了！
StreamingRuviAction03|最後まで一緒にいてね！|Stay with me till the end!|끝까지 함께해 줘!|陪我到最后哦！|陪我到最後哦！
"""

FAN_COMMENTS = """
StreamingFanComment01|ポジティブ|かわいい！|So cute!|귀여워!|好可爱！|好可愛！
StreamingFanComment02|ポジティブ|今日も最高|Best stream again|오늘도 최고|今天也超棒|今天也超棒
StreamingFanComment03|ポジティブ|神回きた|This one's legendary|레전드 회차다|神回来了|神回來了
StreamingFanComment04|ポジティブ|声がきれい|Lovely voice|목소리 예쁘다|声音好好听|聲音好好聽
StreamingFanComment05|ポジティブ|888888|888888|888888|888888|888888
StreamingFanComment06|ポジティブ|毎日の楽しみ|The highlight of my day|매일의 낙|每天的乐趣|每天的樂趣
StreamingFanComment07|ポジティブ|応援してる！|Rooting for you!|응원해!|支持你！|支持你！
StreamingFanComment08|ポジティブ|天才では？|Genius?|천재 아냐?|是天才吧？|是天才吧？
StreamingFanComment09|ポジティブ|元気もらった|You cheered me up|힘 얻었어|被治愈了|被療癒了
StreamingFanComment10|ポジティブ|切り抜き確定|Clip-worthy|클립 확정|必须剪辑|必須剪輯
StreamingFanComment11|ニュートラル|こんばんは|Good evening|안녕하세요|晚上好|晚安
StreamingFanComment12|ニュートラル|初見です|First time here|처음 왔어요|第一次来|第一次來
StreamingFanComment13|ニュートラル|今きた|Just got here|지금 왔어|刚来|剛來
StreamingFanComment14|ニュートラル|何のゲーム？|What game is this?|무슨 게임이야?|这是什么游戏？|這是什麼遊戲？
StreamingFanComment15|ニュートラル|作業用に流してる|Playing this while I work|작업하면서 틀어 놨어|边工作边听|邊工作邊聽
StreamingFanComment16|ニュートラル|なるほど|I see|그렇구나|原来如此|原來如此
StreamingFanComment17|ニュートラル|外は雨だよ|It's raining here|밖에 비 와|外面下雨了|外面下雨了
StreamingFanComment18|ニュートラル|w|lol|ㅋㅋ|哈|哈
StreamingFanComment19|ニュートラル|次はなにやるの？|What's next?|다음엔 뭐 해?|接下来做什么？|接下來做什麼？
StreamingFanComment20|ニュートラル|お疲れさま|Good work today|수고했어|辛苦了|辛苦了
StreamingFanComment21|ネガティブ|音ちょっと小さい|Audio's a bit low|소리가 좀 작아|声音有点小|聲音有點小
StreamingFanComment22|ネガティブ|ラグい？|Is it lagging?|렉 걸려?|卡了吗？|卡了嗎？
StreamingFanComment23|ネガティブ|眠くなってきた|Getting sleepy|졸려 온다|有点困了|有點睏了
StreamingFanComment24|ネガティブ|前の企画のほうが好き|I liked the last show more|저번 기획이 더 좋아|更喜欢上次的企划|更喜歡上次的企劃
StreamingFanComment25|ネガティブ|ちょっと長くない？|Isn't this dragging?|좀 길지 않아?|是不是有点长？|是不是有點長？
StreamingFanComment26|ネガティブ|画面見えない|Can't see the screen|화면이 안 보여|看不清画面|看不清畫面
StreamingFanComment27|ネガティブ|うーん……|Hmm...|음……|嗯……|嗯……
StreamingFanComment28|ネガティブ|テンポ悪い|Slow pacing|템포가 느려|节奏拖沓|節奏拖沓
StreamingFanComment29|ネガティブ|またそれ？|That again?|또 그거야?|又是这个？|又是這個？
StreamingFanComment30|ネガティブ|迷子になった|I'm lost|뭐가 뭔지 모르겠어|我跟不上了|我跟不上了
"""

ADVICE = """
advice_result_success|作戦成功！|It worked!|작전 성공!|作战成功！|作戰成功！
advice_result_failure|うまくいかなかった……|That didn't go well...|잘 안 됐어……|没能成功……|沒能成功……
advice_cost_label|消費|Cost|소비|消耗|消耗
advice_fan_multiplier|ファン獲得 x{0}|Fans gained ×{0}|팬 획득 x{0}|粉丝获得 x{0}|粉絲獲得 x{0}
advice_status_multiplier|{0}スコア x{1}|{0} score ×{1}|{0} 스코어 x{1}|{0}分数 x{1}|{0}分數 x{1}
advice01_manager|企画の見せ場を作りましょう。|Let's build a highlight into the show.|기획의 하이라이트를 만들자.|给企划做个高潮吧。|給企劃做個高潮吧。
advice01_success|見せ場がばっちり決まった！|The highlight landed perfectly!|하이라이트가 제대로 먹혔어!|高潮完美成功！|高潮完美成功！
advice01_failure|見せ場が空回りしちゃった……|The highlight fell flat...|하이라이트가 헛돌았어……|高潮没做好……|高潮沒做好……
advice01_choice1|派手にいく|Go big|화려하게 간다|搞大一点|搞大一點
advice01_choice2|堅実にいく|Play it safe|착실하게 간다|稳扎稳打|穩紮穩打
advice02_manager|コメントを拾って話を広げて。|Pick up the comments and run with them.|댓글을 받아서 이야기를 넓혀 봐.|接住弹幕展开话题吧。|接住留言展開話題吧。
advice02_success|コメント欄が大盛り上がり！|The chat is buzzing!|댓글창이 엄청 달아올랐어!|弹幕区超热闹！|留言區超熱鬧！
advice02_failure|話が脱線しちゃった……|The talk went off the rails...|이야기가 빗나갔어……|话题跑偏了……|話題跑偏了……
advice02_choice1|全部拾う|Answer them all|전부 받는다|全部回应|全部回應
advice02_choice2|ひとつに絞る|Pick just one|하나만 고른다|只挑一条|只挑一條
advice03_manager|サビで一気に盛り上げましょう。|Lift everyone up at the chorus.|후렴에서 단숨에 띄우자.|在副歌一口气嗨起来。|在副歌一口氣嗨起來。
advice03_success|歌声が響きわたった！|The song rang out!|노랫소리가 울려 퍼졌어!|歌声响彻全场！|歌聲響徹全場！
advice03_failure|高音が裏返っちゃった……|My voice cracked on the high note...|고음이 뒤집혔어……|高音破音了……|高音破音了……
advice03_choice1|高音に挑む|Go for the high note|고음에 도전|挑战高音|挑戰高音
advice03_choice2|丁寧に歌う|Sing it gently|차분하게 부른다|认真地唱|認真地唱
advice04_manager|ここは難所。集中して！|This is the hard part. Focus!|여기가 난관이야. 집중해!|这里是难关，集中！|這裡是難關，集中！
advice04_success|ノーミスでクリア！|Cleared without a miss!|노미스 클리어!|无失误通关！|無失誤通關！
advice04_failure|やられちゃった……|Got taken out...|당해 버렸어……|被打倒了……|被打倒了……
advice04_choice1|攻める|Attack|공격한다|进攻|進攻
advice04_choice2|守る|Defend|방어한다|防守|防守
advice05_manager|締めの挨拶でファンを増やしましょう。|Win over new fans with your closing words.|마무리 인사로 팬을 늘리자.|用结尾问候圈粉吧。|用結尾問候圈粉吧。
advice05_success|チャンネル登録が増えた！|New followers poured in!|구독자가 늘었어!|订阅增加了！|訂閱增加了！
advice05_failure|ちょっと噛んじゃった……|I tripped over my words...|좀 더듬었어……|有点吃螺丝……|有點吃螺絲……
advice05_choice1|告知をする|Announce the next stream|공지를 한다|预告下次直播|預告下次直播
advice05_choice2|感謝を伝える|Say thank you|감사를 전한다|表达感谢|表達感謝
advice06_manager|台本の次の段落、アドリブを入れてみる？|Want to ad-lib the next part of the script?|대본 다음 단락, 애드리브 넣어 볼래?|剧本下一段，要加点即兴吗？|劇本下一段，要加點即興嗎？
advice06_success|アドリブが大ウケ！|The ad-lib was a hit!|애드리브가 대박!|即兴大受欢迎！|即興大受歡迎！
advice06_failure|台本に戻れなくなった……|Couldn't find my way back to the script...|대본으로 못 돌아가게 됐어……|回不到剧本了……|回不到劇本了……
advice06_choice1|アドリブする|Ad-lib|애드리브한다|即兴发挥|即興發揮
advice06_choice2|台本どおり|Stick to the script|대본대로|照剧本|照劇本
"""

CREDITS = """
StaffRole|<size=48><b>Ruvi's Stream Days</b></size>\\n\\n<b>企画</b>\\nルヴィ制作チーム\\n\\n<b>プログラム</b>\\nルヴィ制作チーム\\n\\n<b>アート</b>\\nルヴィ制作チーム\\n\\n<b>サウンド</b>\\nルヴィ制作チーム\\n\\n<b>使用ライブラリ</b>\\nSDL2 · SDL2_image · SDL2_ttf · SDL2_mixer\\nFFmpeg · zlib · nlohmann-json · {fmt}\\nGoogleTest · Google Benchmark\\n\\n<b>フォント</b>\\nNoto Sans CJK\\n|<size=48><b>Ruvi's Stream Days</b></size>\\n\\n<b>Planning</b>\\nThe Ruvi Team\\n\\n<b>Programming</b>\\nThe Ruvi Team\\n\\n<b>Art</b>\\nThe Ruvi Team\\n\\n<b>Sound</b>\\nThe Ruvi Team\\n\\n<b>Built with</b>\\nSDL2 · SDL2_image · SDL2_ttf · SDL2_mixer\\nFFmpeg · zlib · nlohmann-json · {fmt}\\nGoogleTest · Google Benchmark\\n\\n<b>Fonts</b>\\nNoto Sans CJK\\n|<size=48><b>Ruvi's Stream Days</b></size>\\n\\n<b>기획</b>\\n루비 제작팀\\n\\n<b>프로그래밍</b>\\n루비 제작팀\\n\\n<b>아트</b>\\n루비 제작팀\\n\\n<b>사운드</b>\\n루비 제작팀\\n\\n<b>사용 라이브러리</b>\\nSDL2 · SDL2_image · SDL2_ttf · SDL2_mixer\\nFFmpeg · zlib · nlohmann-json · {fmt}\\nGoogleTest · Google Benchmark\\n\\n<b>폰트</b>\\nNoto Sans CJK\\n|<size=48><b>Ruvi's Stream Days</b></size>\\n\\n<b>企划</b>\\n露薇制作组\\n\\n<b>程序</b>\\n露薇制作组\\n\\n<b>美术</b>\\n露薇制作组\\n\\n<b>音效</b>\\n露薇制作组\\n\\n<b>使用的库</b>\\nSDL2 · SDL2_image · SDL2_ttf · SDL2_mixer\\nFFmpeg · zlib · nlohmann-json · {fmt}\\nGoogleTest · Google Benchmark\\n\\n<b>字体</b>\\nNoto Sans CJK\\n|<size=48><b>Ruvi's Stream Days</b></size>\\n\\n<b>企劃</b>\\n露薇製作組\\n\\n<b>程式</b>\\n露薇製作組\\n\\n<b>美術</b>\\n露薇製作組\\n\\n<b>音效</b>\\n露薇製作組\\n\\n<b>使用的函式庫</b>\\nSDL2 · SDL2_image · SDL2_ttf · SDL2_mixer\\nFFmpeg · zlib · nlohmann-json · {fmt}\\nGoogleTest · Google Benchmark\\n\\n<b>字型</b>\\nNoto Sans CJK\\n
StaffRole_Planning|企画|Planning|기획|企划|企劃
StaffRole_Program|プログラム|Programming|프로그래밍|程序|程式
StaffRole_Art|アート|Art|아트|美术|美術
StaffRole_Sound|サウンド|Sound|사운드|音效|音效
StaffName_Team|ルヴィ制作チーム|The Ruvi Team|루비 제작팀|露薇制作组|露薇製作組
ThankYou|遊んでくれてありがとう！|Thank you for playing!!|플레이해 주셔서 감사합니다!|感谢游玩！|感謝遊玩！
"""

TUTORIAL_TITLES = """
Tutorial01|はじめてのチュートリアル|First Steps|첫 튜토리얼|新手教程|新手教學
"""

TUTORIAL = """
Tutorial01_1|ここがメイン画面。ルヴィの毎日はここから始まるよ。|This is the main screen. Ruvi's days start here.|여기가 메인 화면. 루비의 하루는 여기서 시작돼.|这里是主画面，露薇的每一天从这里开始。|這裡是主畫面，露薇的每一天從這裡開始。
Tutorial01_2|時間は自動で進むよ。一日は{0}秒、四週で一か月。|Time moves on its own: a day is {0} seconds, four weeks make a month.|시간은 자동으로 흘러. 하루는 {0}초, 4주가 한 달이야.|时间会自动流逝，一天{0}秒，四周为一个月。|時間會自動流逝，一天{0}秒，四週為一個月。
Tutorial01_3|シナリオはファンを集めると解放されていくよ。|Episodes unlock as you gather fans.|시나리오는 팬을 모으면 해금돼.|收集粉丝就能解锁剧情。|收集粉絲就能解鎖劇情。
Tutorial01_4|まずは町の案件を受けてみよう。|First, let's take a job in town.|먼저 마을 의뢰를 받아 보자.|先来接镇上的委托吧。|先來接鎮上的委託吧。
Tutorial01_5|建物の上のアイコンが案件の目印だよ。|An icon above a building marks a job.|건물 위 아이콘이 의뢰 표시야.|建筑上的图标是委托的标志。|建築上的圖示是委託的標誌。
Tutorial01_6|案件にはお金やパワーが必要。終わるとステータスが上がるよ。|Jobs cost money or power, and raise Ruvi's stats when done.|의뢰에는 돈이나 파워가 필요해. 끝나면 스테이터스가 올라.|委托需要金钱或能量，完成后属性会提升。|委託需要金錢或能量，完成後屬性會提升。
Tutorial01_7|案件の間はメンタルが少しずつ減るから気をつけてね。|Mental drops a little during a job, so be careful.|의뢰 중엔 멘탈이 조금씩 줄어드니 조심해.|委托期间精神会慢慢下降，要注意哦。|委託期間精神會慢慢下降，要注意哦。
Tutorial01_8|コンビニの案件を選んで、受注してみよう。|Pick the convenience store job and take it.|편의점 의뢰를 골라서 수주해 보자.|选择便利店的委托并接受吧。|選擇便利商店的委託並接受吧。
Tutorial01_9|コンビニの案件をクリアしよう。|Finish the convenience store job.|편의점 의뢰를 완료하자.|完成便利店的委托吧。|完成便利商店的委託吧。
Tutorial01_10|案件クリア、おめでとう！|Job done, well played!|의뢰 완료, 축하해!|委托完成，恭喜！|委託完成，恭喜！
Tutorial01_11|報酬でステータスとお金が増えたね。|The reward raised her stats and money.|보상으로 스테이터스와 돈이 늘었네.|奖励让属性和金钱增加了。|獎勵讓屬性和金錢增加了。
Tutorial01_12|次は事務所に機材を置いてみよう。|Next, let's put some equipment in the office.|다음은 사무소에 장비를 놓아 보자.|接下来在事务所放置器材吧。|接下來在事務所放置器材吧。
Tutorial01_13|機材は置くだけでステータスを底上げしてくれるよ。|Equipment lifts her stats just by standing there.|장비는 놓기만 해도 스테이터스를 올려 줘.|器材只要放着就能提升属性。|器材只要放著就能提升屬性。
Tutorial01_14|機材を使うアクションで、さらに成長できるよ。|Using equipment helps her grow even more.|장비를 사용하는 액션으로 더 성장할 수 있어.|使用器材能成长更多。|使用器材能成長更多。
Tutorial01_15|機材メニューから置きたいものを選ぼう。|Choose what to place from the equipment menu.|장비 메뉴에서 놓을 것을 고르자.|从器材菜单选择要放置的东西。|從器材選單選擇要放置的東西。
Tutorial01_16|置き場所は床の上ならどこでもOK。|Anywhere on the floor is fine.|바닥 위라면 어디든 OK.|只要在地板上哪里都行。|只要在地板上哪裡都行。
Tutorial01_17|回転ボタンで向きも変えられるよ。|The rotate buttons turn it around.|회전 버튼으로 방향도 바꿀 수 있어.|用旋转按钮可以改变方向。|用旋轉按鈕可以改變方向。
Tutorial01_18|本棚を置いてみよう。|Let's place a bookshelf.|책장을 놓아 보자.|来放一个书架吧。|來放一個書架吧。
Tutorial01_19|本棚を設置しよう。|Place the bookshelf.|책장을 설치하자.|放置书架吧。|放置書架吧。
Tutorial01_20|いい感じの部屋になってきたね！|The room is coming together!|방이 근사해졌네!|房间变得不错了！|房間變得不錯了！
Tutorial01_21|最後は配信だよ。|Last of all: streaming.|마지막은 방송이야.|最后是直播。|最後是直播。
Tutorial01_22|配信するとファンとお金が手に入るよ。|Streams bring in fans and money.|방송하면 팬과 돈을 얻을 수 있어.|直播能获得粉丝和金钱。|直播能獲得粉絲和金錢。
Tutorial01_23|ジャンルとカテゴリ、配信方針を選んで始めよう。|Pick a genre, a category and a policy, then start.|장르와 카테고리, 방송 방침을 골라 시작하자.|选择类型、分类和直播方针后开始。|選擇類型、分類和直播方針後開始。
Tutorial01_24|今週のトレンドに合わせると、評価が上がるよ。|Matching this week's trend boosts the result.|이번 주 트렌드에 맞추면 평가가 올라.|配合本周潮流评价会更高。|配合本週潮流評價會更高。
Tutorial01_25|配信中はメンタルを使うから、休むことも大切。|Streaming uses mental strength, so rest matters too.|방송 중엔 멘탈을 쓰니까 쉬는 것도 중요해.|直播会消耗精神，休息也很重要。|直播會消耗精神，休息也很重要。
Tutorial01_26|さあ、配信ボタンを押してみよう！|Now press the stream button!|자, 방송 버튼을 눌러 보자!|来，按下直播按钮吧！|來，按下直播按鈕吧！
Tutorial01_27|配信を完了しよう。|Finish a stream.|방송을 완료하자.|完成一次直播吧。|完成一次直播吧。
Tutorial01_28|初配信、おつかれさま！|Great first stream!|첫 방송 수고했어!|第一次直播辛苦了！|第一次直播辛苦了！
Tutorial01_29|ファンが増えると新しいシナリオが解放されるよ。|More fans unlock new episodes.|팬이 늘면 새 시나리오가 해금돼.|粉丝增加会解锁新剧情。|粉絲增加會解鎖新劇情。
Tutorial01_30|これでチュートリアルはおしまい。ルヴィをよろしくね！|That's the tutorial. Take good care of Ruvi!|튜토리얼은 여기까지. 루비를 잘 부탁해!|教程到此结束，露薇就拜托你了！|教學到此結束，露薇就拜託你了！
"""

# The title screen's buttons (StringUITable).
TITLE_UI = """
はじめから|はじめから|New Game|새로 시작|新游戏|新遊戲
つづきから|つづきから|Continue|이어하기|继续游戏|繼續遊戲
設定|設定|Settings|설정|设置|設定
スタッフ|スタッフ|Credits|스태프|制作人员|製作人員
"""

# The option screens: settings, system menu, save notices and key configuration (StringUITable).
OPTIONS_UI = """
ゲームスピード|ゲームスピード|Game Speed|게임 속도|游戏速度|遊戲速度
オートスピード|オートスピード|Auto Speed|오토 속도|自动速度|自動速度
通常|通常|Normal|보통|普通|普通
高速|高速|Fast|빠름|快速|快速
マスター音量|マスター音量|Master Volume|마스터 볼륨|主音量|主音量
BGM音量|BGM音量|Music Volume|BGM 볼륨|音乐音量|音樂音量
SE音量|SE音量|Effects Volume|효과음 볼륨|音效音量|音效音量
画面モード|画面モード|Screen Mode|화면 모드|画面模式|畫面模式
ウィンドウ|ウィンドウ|Window|창 모드|窗口|視窗
フルスクリーン|フルスクリーン|Full Screen|전체 화면|全屏|全螢幕
画面サイズ|画面サイズ|Window Size|화면 크기|画面尺寸|畫面尺寸
システムメニュー|システムメニュー|System Menu|시스템 메뉴|系统菜单|系統選單
セーブに失敗しました|セーブに失敗しました|The game could not be saved.|저장하지 못했습니다.|存档失败。|存檔失敗。
キー設定|キー設定|Key Configuration|키 설정|按键设置|按鍵設定
すべてリセット|すべてリセット|Reset All|모두 초기화|全部重置|全部重設
視聴者数|視聴者数|Viewers|시청자 수|观看人数|觀看人數
次のランクまで|次のランクまで|To next rank|다음 랭크까지|距下一等级|距下一等級
獲得ファン|獲得ファン|Fans gained|획득 팬|获得粉丝|獲得粉絲
建設費用|建設費用|Cost|비용|费用|費用
アクション時間|アクション時間|Action time|액션 시간|行动时间|行動時間
残り配置数|残り配置数|Left to place|남은 배치 수|剩余可放置|剩餘可放置
アクションする|アクションする|Use|사용하기|使用|使用
アップグレード|アップグレード|Upgrade|업그레이드|升级|升級
機材アップグレード|機材アップグレード|Upgrade Desk|장비 업그레이드|升级器材|升級器材
アップグレード後|アップグレード後|After|업그레이드 후|升级后|升級後
現在|現在|Now|현재|当前|目前
設置場所に収まりません|設置場所に収まりません|The next desk doesn't fit here|다음 책상이 이 자리에 맞지 않습니다|下一张桌子放不下|下一張桌子放不下
RANK UP!|ランクアップ！|RANK UP!|랭크 업!|等级提升！|等級提升！
AUTO|オート|AUTO|자동|自动|自動
SaveSlot_Auto|オート|Auto|자동|自动|自動
Loading...|読み込み中...|Loading...|불러오는 중...|加载中...|載入中...
Initializing...|初期化中...|Initializing...|초기화 중...|初始化中...|初始化中...
Initializing Audio...|オーディオを初期化中...|Initializing Audio...|오디오 초기화 중...|正在初始化音频...|正在初始化音訊...
Creating World...|ワールドを作成中...|Creating World...|월드 생성 중...|正在创建世界...|正在建立世界...
Loading Save Data...|セーブデータを読み込み中...|Loading Save Data...|저장 데이터를 불러오는 중...|正在读取存档...|正在讀取存檔...
Loading Map...|マップを読み込み中...|Loading Map...|맵을 불러오는 중...|正在加载地图...|正在載入地圖...
Loading Resources...|リソースを読み込み中...|Loading Resources...|리소스를 불러오는 중...|正在加载资源...|正在載入資源...
Complete!|完了！|Complete!|완료!|完成！|完成！
Initialization failed. Please restart.|初期化に失敗しました。再起動してください。|Initialization failed. Please restart.|초기화에 실패했습니다. 다시 시작해 주세요.|初始化失败，请重新启动。|初始化失敗，請重新啟動。
X日_One|X日|X day|X일|X天|X天
{0}（{1}）|{0}（{1}）|{0} ({1})|{0} ({1})|{0}（{1}）|{0}（{1}）
Xbox|Xbox|Xbox|Xbox|Xbox|Xbox
PS|PS|PS|PS|PS|PS
Joy-Con|Joy-Con|Joy-Con|Joy-Con|Joy-Con|Joy-Con
プロコン|プロコン|Pro Controller|프로 컨트롤러|Pro手柄|Pro手把
"""
